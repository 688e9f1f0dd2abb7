//-----------------------------------------------------------------------------
// Project     : VST SDK
//
// Category    : Helpers
// Filename    : public.sdk/source/vst/hosting/module_win32.cpp
// Created by  : Steinberg, 08/2016
// Description : hosting module classes (win32 implementation)
//
//-----------------------------------------------------------------------------
// LICENSE
// (c) 2025, Steinberg Media Technologies GmbH, All Rights Reserved
//-----------------------------------------------------------------------------
// Redistribution and use in source and binary forms, with or without modification,
// are permitted provided that the following conditions are met:
//
//   * Redistributions of source code must retain the above copyright notice,
//     this list of conditions and the following disclaimer.
//   * Redistributions in binary form must reproduce the above copyright notice,
//     this list of conditions and the following disclaimer in the documentation
//     and/or other materials provided with the distribution.
//   * Neither the name of the Steinberg Media Technologies nor the names of its
//     contributors may be used to endorse or promote products derived from this
//     software without specific prior written permission.
//
// THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS" AND
// ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED
// WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED.
// IN NO EVENT SHALL THE COPYRIGHT OWNER OR CONTRIBUTORS BE LIABLE FOR ANY DIRECT,
// INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING,
// BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE,
// DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF
// LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE
// OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE  OF THIS SOFTWARE, EVEN IF ADVISED
// OF THE POSSIBILITY OF SUCH DAMAGE.
//-----------------------------------------------------------------------------

#include "module.h"
#include "public.sdk/source/vst/utility/optional.h"
#include "public.sdk/source/vst/utility/stringconvert.h"

#include "pluginterfaces/base/funknownimpl.h"

#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <iostream>

#if SMTG_CPP17

#if __has_include(<filesystem>)
// With 1, directory walking and link handling go through std::filesystem, where symbolic links are
// followed. With 0, the experimental header is used and .lnk shortcuts are resolved through COM
// instead.
#define USE_FILESYSTEM 1
#elif __has_include(<experimental/filesystem>)
#define USE_FILESYSTEM 0
#endif

#else // !SMTG_CPP17

#define USE_FILESYSTEM 0

#endif // SMTG_CPP17

#if USE_FILESYSTEM == 1

#include <filesystem>
namespace filesystem = std::filesystem;

#else // USE_FILESYSTEM == 0

// The <experimental/filesystem> header is deprecated. It is superseded by the C++17 <filesystem>
// header. You can define _SILENCE_EXPERIMENTAL_FILESYSTEM_DEPRECATION_WARNING to silence the
// warning, otherwise the build will fail in VS2019 16.3.0
#define _SILENCE_EXPERIMENTAL_FILESYSTEM_DEPRECATION_WARNING
#include <experimental/filesystem>
namespace filesystem = std::experimental::filesystem;

#endif // USE_FILESYSTEM

#pragma comment(lib, "Shell32")

//------------------------------------------------------------------------
extern "C" {
using InitModuleFunc = bool (PLUGIN_API*) ();
using ExitModuleFunc = bool (PLUGIN_API*) ();
}

//------------------------------------------------------------------------
namespace VST3 {
namespace Hosting {

// Size in wide characters, not bytes, of the path buffers handed to the Win32 and shell calls
// below.
constexpr unsigned long kIPPathNameMax = 1024;

//------------------------------------------------------------------------
namespace {

// The macro expands to the negation of USE_FILESYSTEM wherever it is tested, so the COM based
// shortcut code is compiled only together with the experimental filesystem header.
#define USE_OLE !USE_FILESYSTEM

// for testing only
#if 0 // DEVELOPMENT
#define LOG_ENABLE 1
#else
#define LOG_ENABLE 0
#endif

#if SMTG_PLATFORM_64

#if SMTG_OS_WINDOWS_ARM

#if SMTG_CPU_ARM_64EC
// Name of the folder below "Contents" that holds the binary for this build. checkVST3Package tries
// this one first and then the two alternatives, because an ARM64EC process can also load ARM64X
// and x64 binaries.
constexpr auto architectureString = "arm64ec-win";
constexpr auto architectureX64String = "x86_64-win";
#else // !SMTG_CPU_ARM_64EC
constexpr auto architectureString = "arm64-win";
#endif // SMTG_CPU_ARM_64EC

constexpr auto architectureArm64XString = "arm64x-win";

#else // !SMTG_OS_WINDOWS_ARM
constexpr auto architectureString = "x86_64-win";
#endif // SMTG_OS_WINDOWS_ARM

#else // !SMTG_PLATFORM_64

#if SMTG_OS_WINDOWS_ARM
constexpr auto architectureString = "arm-win";
#else // !SMTG_OS_WINDOWS_ARM
constexpr auto architectureString = "x86-win";
#endif // SMTG_OS_WINDOWS_ARM

#endif // SMTG_PLATFORM_64

#if USE_OLE
//------------------------------------------------------------------------
struct Ole
{
	// The function-local static runs OleInitialize on the first call and OleUninitialize when
	// static objects are destroyed. Code that needs COM only has to call this before its first COM
	// call.
	static Ole& instance ()
	{
		static Ole gInstance;
		return gInstance;
	}

private:
	Ole () { OleInitialize (nullptr); }
	~Ole () { OleUninitialize (); }
};
#endif // USE_OLE

//------------------------------------------------------------------------
class Win32Module : public Module
{
public:
	// Yields nullptr if the library has no export of that name. T must match the real signature of
	// the export, since the cast is not checked.
	template <typename T>
	T getFunctionPointer (const char* name)
	{
		return reinterpret_cast<T> (GetProcAddress (mModule, name));
	}

	~Win32Module () override
	{
		// The factory object is implemented inside the library, so the reference has to be dropped
		// while that code is still mapped. Releasing it after FreeLibrary would call into unloaded
		// memory.
		factory = PluginFactory (nullptr);

		// The handle is also set when load() failed after the library was mapped, so this is where
		// such a library gets unloaded too.
		if (mModule)
		{
			// ExitDll is optional
			if (auto dllExit = getFunctionPointer<ExitModuleFunc> ("ExitDll"))
				dllExit ();

			FreeLibrary ((HMODULE)mModule);
		}
	}

	//--- -----------------------------------------------------------------------
	HINSTANCE loadAsPackage (const std::string& inPath, std::string& errorDescription,
	                         const char* archString = architectureString)
	{
		namespace StringConvert = Steinberg::Vst::StringConvert;

		// The binary has the same name as its bundle folder, so the file name is taken before the
		// path is extended. On x64, "C:/VST3/Foo.vst3" becomes
		// "C:/VST3/Foo.vst3/Contents/x86_64-win/Foo.vst3".
		filesystem::path p (inPath);

		auto filename = p.filename ();
		p /= "Contents";
		p /= archString;
		p /= filename;
		const std::wstring wString = p.generic_wstring ();
		HINSTANCE instance = LoadLibraryW (reinterpret_cast<LPCWSTR> (wString.data ()));
#if SMTG_CPU_ARM_64EC
		if (instance == nullptr)
			instance = loadAsPackage (inPath, errorDescription, architectureArm64XString);
		if (instance == nullptr)
			instance = loadAsPackage (inPath, errorDescription, architectureX64String);
#endif
		if (instance == nullptr)
			getLastError (p.string (), errorDescription);
		return instance;
	}

	//--- -----------------------------------------------------------------------
	HINSTANCE loadAsDll (const std::string& inPath, std::string& errorDescription)
	{
		namespace StringConvert = Steinberg::Vst::StringConvert;

		auto wideStr = StringConvert::convert (inPath);
		HINSTANCE instance = LoadLibraryW (reinterpret_cast<LPCWSTR> (wideStr.data ()));
		if (instance == nullptr)
		{
			getLastError (inPath, errorDescription);
		}
		else
		{
			// Reached only when the single file was really loaded. A failed load leaves the flag
			// untouched, and so does loadAsPackage.
			hasBundleStructure = false;
		}
		return instance;
	}

	//--- -----------------------------------------------------------------------
	bool load (const std::string& inPath, std::string& errorDescription) override
	{
		// filesystem::u8path is deprecated in C++20
#if SMTG_CPP20
		const filesystem::path tmp (inPath);
#else
		const filesystem::path tmp = filesystem::u8path (inPath);
#endif
		// The kind of file system entry decides the layout, not the extension. A path that does
		// not exist is no directory, so it ends up in loadAsDll and fails there with the system's
		// message.
		if (filesystem::is_directory (tmp))
		{
			// try as package (bundle)
			mModule = loadAsPackage (inPath, errorDescription);
		}
		else
		{
			// try old definition without package
			mModule = loadAsDll (inPath, errorDescription);
		}
		// The helper that tried to load the library has already filled errorDescription.
		if (mModule == nullptr)
			return false;

		// Looked up before InitDll is run, so a library without the required export is rejected
		// before its own init function is called. The early returns from here on keep mModule set
		// and leave the unloading to the destructor.
		auto factoryProc = getFunctionPointer<GetFactoryProc> ("GetPluginFactory");
		if (!factoryProc)
		{
			errorDescription = "The dll does not export the required 'GetPluginFactory' function";
			return false;
		}
		// InitDll is optional
		auto dllEntry = getFunctionPointer<InitModuleFunc> ("InitDll");
		// A missing InitDll counts as success, and only an exported one that returns false aborts
		// the load. It has to run before the factory is requested, because the library may set up
		// there what the factory depends on.
		if (dllEntry && !dllEntry ())
		{
			errorDescription = "Calling 'InitDll' failed";
			return false;
		}
		// owned() takes over the reference that GetPluginFactory returns without adding another
		// one, and the cast then asks the object for IPluginFactory. The result is null if the
		// export returned null or if the object does not support that interface.
		auto f = Steinberg::U::cast<Steinberg::IPluginFactory> (owned (factoryProc ()));
		if (!f)
		{
			errorDescription = "Calling 'GetPluginFactory' returned nullptr";
			return false;
		}
		factory = PluginFactory (f);
		return true;
	}

	// Null until load() has mapped a library. The object owns the handle and gives it back in its
	// destructor.
	HINSTANCE mModule {nullptr};

private:
	//--- -----------------------------------------------------------------------
	void getLastError (const std::string& inPath, std::string& errorDescription)
	{
		// Has to be read before any other system call here, since a later call can overwrite the
		// thread's error code.
		auto lastError = GetLastError ();
		LPVOID lpMessageBuffer {nullptr};
		// With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text itself and expects the
		// address of a pointer in the buffer argument, hence the cast of &lpMessageBuffer. A
		// return value of 0 means that no text was produced.
		if (FormatMessageA (FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
		                    lastError, MAKELANGID (LANG_NEUTRAL, SUBLANG_DEFAULT),
		                    (LPSTR)&lpMessageBuffer, 0, nullptr) > 0)
		{
			// The text is copied into the string first, as the system's buffer is released with
			// LocalFree right after.
			errorDescription = "LoadLibraryW failed for path " + inPath + ": " +
			                   std::string ((char*)lpMessageBuffer);
			LocalFree (lpMessageBuffer);
		}
		else
		{
			// No system text exists for this code, so the bare number is reported.
			errorDescription = "LoadLibraryW failed with error number: " +
			                   std::to_string (lastError) + " for path " + inPath;
		}
	}
};

//------------------------------------------------------------------------
bool openVST3Package (const filesystem::path& p, const char* archString,
                      filesystem::path* result = nullptr)
{
	// Tests for a bundle by opening the binary expected at p/Contents/archString/<name of p>. A
	// plain folder of that name does not pass, because CreateFileW does not open directories
	// without FILE_FLAG_BACKUP_SEMANTICS.
	auto path = p;
	path /= "Contents";
	path /= archString;
	path /= p.filename ();
	const std::wstring wString = path.generic_wstring ();
	auto hFile = CreateFileW (reinterpret_cast<LPCWSTR> (wString.data ()), GENERIC_READ,
	                          FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
	if (hFile != INVALID_HANDLE_VALUE)
	{
		CloseHandle (hFile);
		// Written only on success, so a caller's path keeps its value when one architecture is
		// missing and the next one is tried.
		if (result)
			*result = path;
		return true;
	}
	return false;
}

//------------------------------------------------------------------------
bool checkVST3Package (const filesystem::path& p, filesystem::path* result = nullptr,
                       const char* archString = architectureString)
{
	// The first architecture that matches wins, and result then holds the full path of the binary,
	// not that of the bundle folder.
	if (openVST3Package (p, archString, result))
		return true;

#if SMTG_CPU_ARM_64EC
	// Alternatives in order of preference, ARM64X before x64, reached only if the bundle has no
	// ARM64EC folder with a binary.
	if (openVST3Package (p, architectureArm64XString, result))
		return true;
	if (openVST3Package (p, architectureX64String, result))
		return true;
#endif
	return false;
}

//------------------------------------------------------------------------
bool isFolderSymbolicLink (const filesystem::path& p)
{
#if USE_FILESYSTEM
	if (/*filesystem::exists (p) &&*/ filesystem::is_symlink (p))
		return true;
#else
	const std::wstring wString = p.generic_wstring ();
	auto attrib = GetFileAttributesW (reinterpret_cast<LPCWSTR> (wString.data ()));
	// A reparse point can stand for a file or a folder. The open call tells them apart: it works
	// for a file but fails for a directory, so a failure is taken as a link to a folder.
	if (attrib & FILE_ATTRIBUTE_REPARSE_POINT)
	{
		auto hFile = CreateFileW (reinterpret_cast<LPCWSTR> (wString.data ()), GENERIC_READ,
		                          FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
		if (hFile == INVALID_HANDLE_VALUE)
			return true;
		CloseHandle (hFile);
	}
#endif
	return false;
}

//------------------------------------------------------------------------
Optional<std::string> getKnownFolder (REFKNOWNFOLDERID folderID)
{
	namespace StringConvert = Steinberg::Vst::StringConvert;

	PWSTR wideStr {};
	// On failure the result is empty and getModulePaths skips this location.
	if (FAILED (SHGetKnownFolderPath (folderID, 0, nullptr, &wideStr)))
		return {};
	return StringConvert::convert (Steinberg::wscast (wideStr));
}

//------------------------------------------------------------------------
VST3::Optional<filesystem::path> resolveShellLink (const filesystem::path& p)
{
#if USE_FILESYSTEM
	// Only the target stored in the link is read, and "." and ".." parts are then removed
	// textually. read_symlink throws for anything that is not a link, so the caller has to check
	// with isFolderSymbolicLink first.
	return {filesystem::read_symlink (p).lexically_normal ()};
#elif USE_OLE
	// Called for its side effect: COM must be initialized before CoCreateInstance.
	Ole::instance ();

	IShellLink* shellLink = nullptr;
	if (!SUCCEEDED (CoCreateInstance (CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
	                                  IID_IShellLink, reinterpret_cast<LPVOID*> (&shellLink))))
		return {};

	// The same shell link object is reached through a second interface, as loading the .lnk file
	// is done by IPersistFile and reading its target by IShellLink.
	IPersistFile* persistFile = nullptr;
	if (!SUCCEEDED (
	        shellLink->QueryInterface (IID_IPersistFile, reinterpret_cast<void**> (&persistFile))))
		return {};

	if (!SUCCEEDED (persistFile->Load (p.wstring ().data (), STGM_READ)))
		return {};

	// SLR_NO_UI in the low word suppresses the search dialog for a moved target, and the high word
	// then sets the time limit, here 500 milliseconds. This keeps a scan from blocking on a dead
	// shortcut.
	if (!SUCCEEDED (shellLink->Resolve (nullptr, MAKELONG (SLR_NO_UI, 500))))
		return {};

	WCHAR resolvedPath[kIPPathNameMax];
	// SLGP_SHORTPATH delivers the 8.3 form, which can cut off an extension such as ".vst3". That
	// is why the path is expanded with GetLongPathNameW before anyone compares its extension.
	if (!SUCCEEDED (shellLink->GetPath (resolvedPath, kIPPathNameMax, nullptr, SLGP_SHORTPATH)))
		return {};

	std::wstring longPath;
	longPath.resize (kIPPathNameMax);
	auto numChars =
	    GetLongPathNameW (resolvedPath, const_cast<wchar_t*> (longPath.data ()), kIPPathNameMax);
	if (!numChars)
		return {};
	// The return value counts the characters without the terminator. For a path of 20 characters
	// the string shrinks from 1024 to 20, otherwise trailing zeros would become part of the path.
	longPath.resize (numChars);

	persistFile->Release ();
	shellLink->Release ();

	return {filesystem::path (longPath)};
#else
	return {};
#endif
}

//------------------------------------------------------------------------
void addToPathList (Module::PathList& pathList, const std::string& toAdd)
{
#if LOG_ENABLE
	std::cout << "=> add: " << toAdd << "\n";
#endif

	// Entries are appended as found, without a check for duplicates.
	pathList.push_back (toAdd);
}

//------------------------------------------------------------------------
void findFilesWithExt (const filesystem::path& path, const std::string& ext,
                       Module::PathList& pathList, bool recursive = true)
{
	// The iterator throws if the folder does not exist or cannot be opened, so callers check for
	// existence first. The order of the entries is unspecified.
	for (auto& p : filesystem::directory_iterator (path))
	{
#if USE_FILESYSTEM
		// Holds the entry itself or, for a link, its target. All tests below use this path, so a
		// linked plug-in is listed under its real location.
		filesystem::path finalPath (p);
		if (isFolderSymbolicLink (p))
		{
			if (auto res = resolveShellLink (p))
			{
				finalPath = *res;
				// A link whose target is gone is skipped.
				if (!filesystem::exists (finalPath))
					continue;
			}
			else
				continue;
		}
		const auto& cpExt = finalPath.extension ();
		if (cpExt == ext)
		{
			// For a bundle the binary inside is listed, not the folder, and the continue keeps the
			// search from descending into it.
			filesystem::path result;
			if (checkVST3Package (finalPath, &result))
			{
#if SMTG_CPP20
				// In C++20 generic_u8string returns a string of char8_t, which does not convert to
				// std::string, so the UTF-8 bytes are copied over.
				std::u8string u8str = result.generic_u8string ();
				std::string str;
				str.assign (std::begin (u8str), std::end (u8str));
				addToPathList (pathList, str);
#else
				addToPathList (pathList, result.generic_u8string ());
#endif
				continue;
			}
		}

		// A folder with the wanted extension that holds no binary for this architecture also gets
		// here and is searched like an ordinary folder.
		if (filesystem::is_directory (finalPath))
		{
			if (recursive)
				findFilesWithExt (finalPath, ext, pathList, recursive);
		}
		else if (cpExt == ext)
		{
#if SMTG_CPP20
			// A plain file with the wanted extension, such as a single-file plug-in or a snapshot
			// image.
			std::u8string u8str = finalPath.generic_u8string ();
			std::string str;
			str.assign (std::begin (u8str), std::end (u8str));
			addToPathList (pathList, str);
#else
			addToPathList (pathList, finalPath.generic_u8string ());
#endif
		}
#else
		const auto& cp = p.path ();
		const auto& cpExt = cp.extension ();
		if (cpExt == ext)
		{
			if ((p.status ().type () == filesystem::file_type::directory) ||
			    isFolderSymbolicLink (p))
			{
				filesystem::path result;
				if (checkVST3Package (p, &result))
				{
					addToPathList (pathList, result.generic_u8string ());
					continue;
				}
				findFilesWithExt (cp, ext, pathList, recursive);
			}
			else
				addToPathList (pathList, cp.generic_u8string ());
		}
		else if (recursive)
		{
			if (p.status ().type () == filesystem::file_type::directory)
			{
				findFilesWithExt (cp, ext, pathList, recursive);
			}
			else if (cpExt == ".lnk")
			{
				// Shortcuts are ordinary files to the file system, so they have to be resolved by
				// hand. An unresolvable one is ignored.
				if (auto resolvedLink = resolveShellLink (cp))
				{
					if (resolvedLink->extension () == ext)
					{
						if (filesystem::is_directory (*resolvedLink) ||
						    isFolderSymbolicLink (*resolvedLink))
						{
							filesystem::path result;
							if (checkVST3Package (*resolvedLink, &result))
							{
								addToPathList (pathList, result.generic_u8string ());
								continue;
							}
							findFilesWithExt (*resolvedLink, ext, pathList, recursive);
						}
						else
							addToPathList (pathList, resolvedLink->generic_u8string ());
					}
					else if (filesystem::is_directory (*resolvedLink))
					{
						const auto& str = resolvedLink->generic_u8string ();
						// Prevents endless recursion when a shortcut points back to a folder above
						// it. For "C:/VST3/a/x.lnk" with the target "C:/VST3", the first 7
						// characters are equal, so compare returns 0 and the target is not
						// searched again.
						if (cp.generic_u8string ().compare (0, str.size (), str.data (),
						                                    str.size ()) != 0)
							findFilesWithExt (*resolvedLink, ext, pathList, recursive);
					}
				}
			}
		}
#endif
	}
}

//------------------------------------------------------------------------
void findModules (const filesystem::path& path, Module::PathList& pathList)
{
	// A standard folder that is missing is normal and adds nothing to the list.
	if (filesystem::exists (path))
		findFilesWithExt (path, ".vst3", pathList);
}

//------------------------------------------------------------------------
Optional<filesystem::path> getContentsDirectoryFromModuleExecutablePath (
    const std::string& modulePath)
{
	// filesystem::u8path is deprecated in C++20
#if SMTG_CPP20
	filesystem::path path (modulePath);
#else
	filesystem::path path = filesystem::u8path (modulePath);
#endif

	// Walks up by text only, without touching the disk. "Foo.vst3/Contents/x86_64-win/Foo.vst3"
	// passes both name checks on x64 and yields "Foo.vst3/Contents". The path of a bundle folder
	// itself fails the first check, and callers then fall back to checkVST3Package.
	path = path.parent_path ();
	if (path.filename () != architectureString)
		return {};
	path = path.parent_path ();
	if (path.filename () != "Contents")
		return {};

	return Optional<filesystem::path> {std::move (path)};
}

//------------------------------------------------------------------------
} // anonymous

//------------------------------------------------------------------------
Module::Ptr Module::create (const std::string& path, std::string& errorDescription)
{
	// If load() fails, the last reference goes away on return and the destructor unloads whatever
	// was mapped.
	auto _module = std::make_shared<Win32Module> ();
	if (_module->load (path, errorDescription))
	{
		_module->path = path;
		// Searches backwards for the last '/'. base() of the reverse iterator points just behind
		// it, so "C:/VST3/Foo.vst3" gives the name "Foo.vst3". Without any '/' the name is not
		// assigned.
		auto it = std::find_if (path.rbegin (), path.rend (),
		                        [] (const std::string::value_type& c) { return c == '/'; });
		if (it != path.rend ())
			_module->name = {it.base (), path.end ()};
		return _module;
	}
	return nullptr;
}

//------------------------------------------------------------------------
Module::PathList Module::getModulePaths ()
{
	namespace StringConvert = Steinberg::Vst::StringConvert;

	// find plug-ins located in common/VST3
	PathList list;
	// The folder of the current user is searched first, then the one for all users, then the
	// application's own, and the list keeps this order.
	if (auto knownFolder = getKnownFolder (FOLDERID_UserProgramFilesCommon))
	{
		// filesystem::u8path is deprecated in C++20
#if SMTG_CPP20
		filesystem::path path (*knownFolder);
#else
		filesystem::path path = filesystem::u8path (*knownFolder);
#endif
		path.append ("VST3");
#if LOG_ENABLE
		std::cout << "Check folder: " << path << "\n";
#endif
		findModules (path, list);
	}

	if (auto knownFolder = getKnownFolder (FOLDERID_ProgramFilesCommon))
	{
		// filesystem::u8path is deprecated in C++20
#if SMTG_CPP20
		filesystem::path path (*knownFolder);
#else
		filesystem::path path = filesystem::u8path (*knownFolder);
#endif
		path.append ("VST3");
#if LOG_ENABLE
		std::cout << "Check folder: " << path << "\n";
#endif
		findModules (path, list);
	}

	// find plug-ins located in VST3 (application folder)
	WCHAR modulePath[kIPPathNameMax];
	// A null module handle asks for the path of the running executable, so the folder next to the
	// host application is searched.
	GetModuleFileNameW (nullptr, modulePath, kIPPathNameMax);
	auto appPath = StringConvert::convert (Steinberg::wscast (modulePath));

	// filesystem::u8path is deprecated in C++20
#if SMTG_CPP20
	filesystem::path path (appPath);
#else
	filesystem::path path = filesystem::u8path (appPath);
#endif
	path = path.parent_path ();
	path = path.append ("VST3");
#if LOG_ENABLE
	std::cout << "Check folder: " << path << "\n";
#endif
	findModules (path, list);

	return list;
}

//------------------------------------------------------------------------
Optional<std::string> Module::getModuleInfoPath (const std::string& modulePath)
{
	// modulePath may name the binary inside a bundle, as getModulePaths lists it, or the bundle
	// folder. The first form is handled here, the second one below.
	auto path = getContentsDirectoryFromModuleExecutablePath (modulePath);
	if (!path)
	{
		filesystem::path p;
		if (!checkVST3Package ({modulePath}, &p))
			return {};
		// p is the binary, so the first step up gives the architecture folder and the second one
		// "Contents".
		p = p.parent_path ();
		p = p.parent_path ();
		path = Optional<filesystem::path> {p};
	}

	*path /= "Resources";
	*path /= "moduleinfo.json";

	if (filesystem::exists (*path))
	{
		return {path->generic_string ()};
	}
	return {};
}

//------------------------------------------------------------------------
bool Module::validateBundleStructure (const std::string& modulePath, std::string& errorDescription)
{
	// The filesystem calls can throw, for example on denied access. Such an error is reported as a
	// failed validation with its text.
	try
	{
		auto path = getContentsDirectoryFromModuleExecutablePath (modulePath);
		if (!path)
		{
			filesystem::path p;
			if (!checkVST3Package ({modulePath}, &p))
			{
				errorDescription = "Not a bundle: '" + modulePath + "'.";
				return false;
			}
			p = p.parent_path ();
			p = p.parent_path ();
			path = Optional<filesystem::path> {p};
		}
		if (path->filename () != "Contents")
		{
			errorDescription = "Unexpected directory name, should be 'Contents' but is '" +
			                   path->filename ().string () + "'.";
			return false;
		}
		// The binary must carry the name of the bundle folder. If
		// "Foo.vst3/Contents/x86_64-win/Bar.vst3" is passed in, the name checks succeed, but the
		// file looked for is "Foo.vst3" and validation fails if it is missing.
		auto bundlePath = path->parent_path ();
		*path /= architectureString;
		*path /= bundlePath.filename ();
		if (std::filesystem::exists (*path) == false)
		{
			errorDescription = "Shared library name is not equal to bundle folder name. Must be '" +
			                   bundlePath.filename ().string () + "'.";
			return false;
		}
		return true;
	}
	catch (const std::exception& exc)
	{
		errorDescription = exc.what ();
		return false;
	}
}

//------------------------------------------------------------------------
Module::SnapshotList Module::getSnapshots (const std::string& modulePath)
{
	SnapshotList result;
	auto path = getContentsDirectoryFromModuleExecutablePath (modulePath);
	if (!path)
	{
		filesystem::path p;
		if (!checkVST3Package ({modulePath}, &p))
			return result;
		p = p.parent_path ();
		p = p.parent_path ();
		path = Optional<filesystem::path> (p);
	}

	*path /= "Resources";
	*path /= "Snapshots";

	// Snapshots are optional. Without this check the directory iterator would throw on a missing
	// folder.
	if (filesystem::exists (*path) == false)
		return result;

	PathList pngList;
	// Not recursive, only images directly in the folder count.
	findFilesWithExt (*path, ".png", pngList, false);
	for (auto& png : pngList)
	{
		// filesystem::u8path is deprecated in C++20
#if SMTG_CPP20
		const filesystem::path p (png);
#else
		const filesystem::path p = filesystem::u8path (png);
#endif
		auto filename = p.filename ().generic_string ();
		auto uid = Snapshot::decodeUID (filename);
		// An image whose name contains no decodable class ID cannot be assigned to a plug-in and
		// is left out.
		if (!uid)
			continue;
		// Applies when the file name carries no scale factor.
		auto scaleFactor = 1.;
		if (auto decodedScaleFactor = Snapshot::decodeScaleFactor (filename))
			scaleFactor = *decodedScaleFactor;

		Module::Snapshot::ImageDesc desc;
		desc.scaleFactor = scaleFactor;
		// Moves the string out of pngList, so png must not be read after this. The file name was
		// decoded beforehand from p.
		desc.path = std::move (png);
		bool found = false;
		// Groups the images by class ID. Two files with the same ID and the scale factors 1 and 2
		// give one snapshot with two images. desc is moved from once only, either here or into a
		// new snapshot below.
		for (auto& entry : result)
		{
			if (entry.uid != *uid)
				continue;
			found = true;
			entry.images.emplace_back (std::move (desc));
			break;
		}
		if (found)
			continue;
		Module::Snapshot snapshot;
		snapshot.uid = *uid;
		snapshot.images.emplace_back (std::move (desc));
		result.emplace_back (std::move (snapshot));
	}
	return result;
}

//------------------------------------------------------------------------
} // Hosting
} // VST3
