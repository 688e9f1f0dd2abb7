// The CLAP entry the plug-in exports.
//
// clap-juce-extensions makes the CLAP plug-in from the processor; its own entry is compiled under
// another name (see cmake/Clap.cmake) and this one hands the host what that one gives, with what
// the extension has no option for added on the way:
//   - the bypass parameter carries CLAP's bypass flag, so hosts put it on their own bypass;
//   - the GUI extension offers only this platform's window API (X11 on Linux, Win32 on
//     Windows), where the extension answers yes to all three on every platform;
//   - the GUI extension gives resize hints: resizable both ways at the window's fixed aspect
//     ratio, which hosts ask for before they let a user drag the window.
//
// Each plug-in the host creates is the extension's own, copied into a struct of ours whose
// first member is the clap_plugin the host holds. The copy keeps the extension's plugin_data,
// through which every function of the extension finds its plug-in, so all but the changed
// functions are the extension's own. The changed extension tables hold nothing of an instance:
// they are made once for the process, from the extension's tables (which are the same for every
// instance), and handed out from the first moment an instance exists, its init included (a host
// may ask for them while it answers the plug-in's own calls during init).
//
// CLAP lets a host create plug-ins on any thread while its main thread destroys others or runs
// their timers. The extension's creation writes shared state without a lock (the host it is
// building for, and JUCE's count of its users, which starts JUCE up and shuts it down), as do
// its destruction and its timer: the entry runs all of them under one lock of its own. And JUCE
// takes the thread that starts it for its message thread, where the extension's timer and the
// processor's destruction wait for it: a plug-in's init and its destroy, which CLAP runs on the
// main thread, make the main thread JUCE's message thread, whichever thread created the first
// plug-in.

#include "editor/WindowSize.h"
#include "engine/ParameterTable.h"
#include <clap/clap.h>
#include <juce_events/juce_events.h>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

extern "C" const clap_plugin_entry quillaneWrappedClapEntry;

namespace
{
    const clap_plugin_factory* wrappedFactory() noexcept
    {
        return static_cast<const clap_plugin_factory*> (quillaneWrappedClapEntry.get_factory (CLAP_PLUGIN_FACTORY_ID));
    }

    /** Held while the extension creates or destroys a plug-in or runs its timer. Recursive: a
        timer's messages may reach the host, which may answer with a call of its own. */
    std::recursive_mutex& extensionLock()
    {
        static std::recursive_mutex lock;
        return lock;
    }

   #if defined (_WIN32)
    constexpr const char* platformWindowApi = CLAP_WINDOW_API_WIN32;
   #elif defined (__APPLE__)
    constexpr const char* platformWindowApi = CLAP_WINDOW_API_COCOA;
   #else
    constexpr const char* platformWindowApi = CLAP_WINDOW_API_X11;
   #endif

    struct AdaptedPlugin
    {
        clap_plugin plugin;                 // first, so that the host's pointer is ours
        const clap_plugin* wrapped;

        static AdaptedPlugin& of (const clap_plugin* plugin) noexcept
        {
            return *reinterpret_cast<AdaptedPlugin*> (const_cast<clap_plugin*> (plugin));
        }
    };

    static_assert (offsetof (AdaptedPlugin, plugin) == 0, "the host's clap_plugin must be the struct's address");

    //==============================================================================
    /** The extension's tables this entry changes, and the changed ones. */
    struct AdaptedExtensions
    {
        const clap_plugin_params* wrappedParams = nullptr;
        const clap_plugin_gui* wrappedGui = nullptr;
        const clap_plugin_timer_support* wrappedTimer = nullptr;
        clap_plugin_params params {};
        clap_plugin_gui gui {};
        clap_plugin_timer_support timer {};
    };

    const AdaptedExtensions& adaptedExtensions (const clap_plugin* wrapped) noexcept;

    /** The table's row of the parameter the extension gives this CLAP id: the extension names
        each parameter by the hash of its id. */
    const ParameterTable::Row* rowOf (clap_id id) noexcept
    {
        static const auto clapIds = []
        {
            std::array<clap_id, ParameterTable::count> ids {};
            for (size_t i = 0; i < ParameterTable::count; ++i)
                ids[i] = static_cast<clap_id> (juce::String (ParameterTable::rows[i].id).hashCode());
            return ids;
        }();

        for (size_t i = 0; i < ParameterTable::count; ++i)
            if (clapIds[i] == id)
                return &ParameterTable::rows[i];
        return nullptr;
    }

    bool paramsGetInfo (const clap_plugin* plugin, uint32_t index, clap_param_info* info) noexcept
    {
        const auto& extensions = adaptedExtensions (AdaptedPlugin::of (plugin).wrapped);
        if (! extensions.wrappedParams->get_info (plugin, index, info))
            return false;

        if (const auto* row = rowOf (info->id))
        {
            if (row->isBypass)
                info->flags |= CLAP_PARAM_IS_BYPASS | CLAP_PARAM_IS_STEPPED;
            else if (row->kind == ParameterTable::Kind::choice)
                info->flags |= CLAP_PARAM_IS_STEPPED;   // the extension only steps switches
        }
        return true;
    }

    bool guiIsApiSupported (const clap_plugin*, const char* api, bool isFloating) noexcept
    {
        return ! isFloating && api != nullptr && std::strcmp (api, platformWindowApi) == 0;
    }

    bool guiGetPreferredApi (const clap_plugin*, const char** api, bool* isFloating) noexcept
    {
        *api = platformWindowApi;
        *isFloating = false;
        return true;
    }

    bool guiGetResizeHints (const clap_plugin*, clap_gui_resize_hints* hints) noexcept
    {
        hints->can_resize_horizontally = true;
        hints->can_resize_vertically = true;
        hints->preserve_aspect_ratio = true;
        hints->aspect_ratio_width = WindowSize::designWidth;
        hints->aspect_ratio_height = WindowSize::designHeight;
        return true;
    }

    void timerOnTimer (const clap_plugin* plugin, clap_id timerId) noexcept
    {
        const std::lock_guard<std::recursive_mutex> hold (extensionLock());
        adaptedExtensions (AdaptedPlugin::of (plugin).wrapped).wrappedTimer->on_timer (plugin, timerId);
    }

    /** Made once, on the first call, from an initialised (or initialising) plug-in of the
        extension: its tables are static, the same for every instance. */
    const AdaptedExtensions& adaptedExtensions (const clap_plugin* wrapped) noexcept
    {
        static const AdaptedExtensions made = [wrapped]
        {
            AdaptedExtensions e;
            e.wrappedParams = static_cast<const clap_plugin_params*> (wrapped->get_extension (wrapped, CLAP_EXT_PARAMS));
            if (e.wrappedParams != nullptr)
            {
                e.params = *e.wrappedParams;
                e.params.get_info = paramsGetInfo;
            }

            e.wrappedGui = static_cast<const clap_plugin_gui*> (wrapped->get_extension (wrapped, CLAP_EXT_GUI));
            if (e.wrappedGui != nullptr)
            {
                e.gui = *e.wrappedGui;
                e.gui.is_api_supported = guiIsApiSupported;
                e.gui.get_preferred_api = guiGetPreferredApi;
                e.gui.get_resize_hints = guiGetResizeHints;
            }

            e.wrappedTimer = static_cast<const clap_plugin_timer_support*> (wrapped->get_extension (wrapped, CLAP_EXT_TIMER_SUPPORT));
            if (e.wrappedTimer != nullptr)
                e.timer.on_timer = timerOnTimer;
            return e;
        }();
        return made;
    }

    //==============================================================================
    const void* getExtension (const clap_plugin* plugin, const char* id) noexcept
    {
        const auto* wrapped = AdaptedPlugin::of (plugin).wrapped;
        const auto& extensions = adaptedExtensions (wrapped);
        if (extensions.wrappedParams != nullptr && std::strcmp (id, CLAP_EXT_PARAMS) == 0)
            return &extensions.params;
        if (extensions.wrappedGui != nullptr && std::strcmp (id, CLAP_EXT_GUI) == 0)
            return &extensions.gui;
        if (extensions.wrappedTimer != nullptr && std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
            return &extensions.timer;
        return wrapped->get_extension (plugin, id);
    }

    /** Makes the calling thread, which CLAP's rules make the host's main thread, JUCE's message
        thread. Under the extension lock. */
    void makeThisTheMessageThread()
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    }

    bool init (const clap_plugin* plugin) noexcept
    {
        const auto* wrapped = AdaptedPlugin::of (plugin).wrapped;
        {
            const std::lock_guard<std::recursive_mutex> hold (extensionLock());
            makeThisTheMessageThread();
        }
        return wrapped->init (plugin);
    }

    void destroy (const clap_plugin* plugin) noexcept
    {
        // Also for a plug-in that was never initialised: the processor's destruction waits for
        // the message thread, which must not be a worker that created the first plug-in.
        auto* adapted = &AdaptedPlugin::of (plugin);
        {
            const std::lock_guard<std::recursive_mutex> hold (extensionLock());
            makeThisTheMessageThread();
            adapted->wrapped->destroy (adapted->wrapped);
        }
        delete adapted;
    }

    uint32_t getPluginCount (const clap_plugin_factory*) noexcept
    {
        return wrappedFactory()->get_plugin_count (wrappedFactory());
    }

    const clap_plugin_descriptor* getPluginDescriptor (const clap_plugin_factory*, uint32_t index) noexcept
    {
        return wrappedFactory()->get_plugin_descriptor (wrappedFactory(), index);
    }

    const clap_plugin* createPlugin (const clap_plugin_factory*, const clap_host* host, const char* pluginId) noexcept
    {
        // Ours first: once the extension's plug-in exists, nothing may fail, as only the main
        // thread may destroy it again.
        std::unique_ptr<AdaptedPlugin> adapted (new (std::nothrow) AdaptedPlugin {});
        if (adapted == nullptr)
            return nullptr;

        const clap_plugin* wrapped = nullptr;
        {
            const std::lock_guard<std::recursive_mutex> hold (extensionLock());
            wrapped = wrappedFactory()->create_plugin (wrappedFactory(), host, pluginId);
        }
        if (wrapped == nullptr)
            return nullptr;

        adapted->plugin = *wrapped;
        adapted->wrapped = wrapped;
        adapted->plugin.init = init;
        adapted->plugin.get_extension = getExtension;
        adapted->plugin.destroy = destroy;
        return &adapted.release()->plugin;
    }

    const clap_plugin_factory factory { getPluginCount, getPluginDescriptor, createPlugin };

    bool initEntry (const char* path) noexcept { return quillaneWrappedClapEntry.init (path); }
    void deinitEntry() noexcept { quillaneWrappedClapEntry.deinit(); }

    const void* getFactory (const char* id) noexcept
    {
        if (std::strcmp (id, CLAP_PLUGIN_FACTORY_ID) == 0)
            return &factory;
        return quillaneWrappedClapEntry.get_factory (id);
    }
}

extern "C" CLAP_EXPORT const clap_plugin_entry clap_entry { CLAP_VERSION, initEntry, deinitEntry, getFactory };
