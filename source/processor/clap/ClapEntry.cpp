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
// functions are the extension's own.

#include "editor/MorventAudioProcessorEditor.h"
#include "processor/ParameterLayout.h"
#include <clap/clap.h>
#include <cstring>
#include <new>

extern "C" const clap_plugin_entry quillaneWrappedClapEntry;

namespace
{
    const clap_plugin_factory* wrappedFactory() noexcept
    {
        return static_cast<const clap_plugin_factory*> (quillaneWrappedClapEntry.get_factory (CLAP_PLUGIN_FACTORY_ID));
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
        const clap_plugin_params* wrappedParams = nullptr;
        const clap_plugin_gui* wrappedGui = nullptr;
        clap_plugin_params params {};
        clap_plugin_gui gui {};

        static AdaptedPlugin& of (const clap_plugin* plugin) noexcept
        {
            return *reinterpret_cast<AdaptedPlugin*> (const_cast<clap_plugin*> (plugin));
        }
    };

    static_assert (offsetof (AdaptedPlugin, plugin) == 0, "the host's clap_plugin must be the struct's address");

    bool paramsGetInfo (const clap_plugin* plugin, uint32_t index, clap_param_info* info) noexcept
    {
        auto& adapted = AdaptedPlugin::of (plugin);
        if (! adapted.wrappedParams->get_info (plugin, index, info))
            return false;

        if (std::strcmp (info->name, ParameterNames::pluginBypass) == 0)
            info->flags |= CLAP_PARAM_IS_BYPASS | CLAP_PARAM_IS_STEPPED;
        else if (std::strcmp (info->name, ParameterNames::reverbMode) == 0)
            info->flags |= CLAP_PARAM_IS_STEPPED;   // a choice: the extension only steps switches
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
        hints->aspect_ratio_width = MorventAudioProcessorEditor::designWidth;
        hints->aspect_ratio_height = MorventAudioProcessorEditor::designHeight;
        return true;
    }

    const void* getExtension (const clap_plugin* plugin, const char* id) noexcept
    {
        auto& adapted = AdaptedPlugin::of (plugin);
        if (adapted.wrappedParams != nullptr && std::strcmp (id, CLAP_EXT_PARAMS) == 0)
            return &adapted.params;
        if (adapted.wrappedGui != nullptr && std::strcmp (id, CLAP_EXT_GUI) == 0)
            return &adapted.gui;
        return adapted.wrapped->get_extension (plugin, id);
    }

    /** The changed extensions, made once the plug-in is initialised (the extension asks for
        that before it gives any), before the host can ask for them from another thread. */
    void adaptExtensions (AdaptedPlugin& adapted) noexcept
    {
        adapted.wrappedParams = static_cast<const clap_plugin_params*> (adapted.wrapped->get_extension (adapted.wrapped, CLAP_EXT_PARAMS));
        if (adapted.wrappedParams != nullptr)
        {
            adapted.params = *adapted.wrappedParams;
            adapted.params.get_info = paramsGetInfo;
        }

        adapted.wrappedGui = static_cast<const clap_plugin_gui*> (adapted.wrapped->get_extension (adapted.wrapped, CLAP_EXT_GUI));
        if (adapted.wrappedGui != nullptr)
        {
            adapted.gui = *adapted.wrappedGui;
            adapted.gui.is_api_supported = guiIsApiSupported;
            adapted.gui.get_preferred_api = guiGetPreferredApi;
            adapted.gui.get_resize_hints = guiGetResizeHints;
        }
    }

    bool init (const clap_plugin* plugin) noexcept
    {
        auto& adapted = AdaptedPlugin::of (plugin);
        if (! adapted.wrapped->init (plugin))
            return false;
        adaptExtensions (adapted);
        return true;
    }

    void destroy (const clap_plugin* plugin) noexcept
    {
        auto* adapted = &AdaptedPlugin::of (plugin);
        adapted->wrapped->destroy (adapted->wrapped);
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
        const auto* wrapped = wrappedFactory()->create_plugin (wrappedFactory(), host, pluginId);
        if (wrapped == nullptr)
            return nullptr;

        auto* adapted = new (std::nothrow) AdaptedPlugin { *wrapped, wrapped };
        if (adapted == nullptr)
        {
            wrapped->destroy (wrapped);
            return nullptr;
        }

        adapted->plugin.init = init;
        adapted->plugin.get_extension = getExtension;
        adapted->plugin.destroy = destroy;
        return &adapted->plugin;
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
