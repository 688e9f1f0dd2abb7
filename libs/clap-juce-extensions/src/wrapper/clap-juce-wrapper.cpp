/*
 * clap-juce-wrapper.cpp
 *
 * Released under the MIT License, as described in LICENSE.md in this repository
 */

#if _WIN32
#define _CRT_SECURE_NO_WARNINGS 1
#endif

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <algorithm>
#include <new>

// Has to be defined before juce_gui_basics.h is included, since guiX11Attach further down uses X11
// names such as Window together with the XWindowSystem and X11Symbols classes.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_core/system/juce_CompilerWarnings.h>
#include <juce_core/system/juce_TargetPlatform.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_VERSION >= 0x08000B
#include <juce_audio_processors_headless/juce_audio_processors_headless.h>
#include <juce_audio_processors_headless/format_types/juce_LegacyAudioParameter.h>
#else
#include <juce_audio_processors/format_types/juce_LegacyAudioParameter.cpp>
#endif

#if JUCE_WINDOWS && JUCE_VERSION >= 0x070006
#include <juce_gui_basics/native/juce_WindowsHooks_windows.h>
#endif

#if JUCE_VERSION >= 0x070006
#include <juce_audio_plugin_client/detail/juce_IncludeSystemHeaders.h>
#include <juce_audio_plugin_client/detail/juce_PluginUtilities.h>
#include <juce_audio_plugin_client/detail/juce_VSTWindowUtilities.h>
#endif

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wunused-parameter", "-Wsign-conversion", "-Wfloat-conversion",
                                    "-Wfloat-equal")
JUCE_BEGIN_IGNORE_WARNINGS_MSVC(4100 4127 4244)
// Sigh - X11.h eventually does a #define None 0L which doesn't work
// with an enum in clap land being called None, so just undef it
// post the JUCE installs
#ifdef None
#undef None
#endif
#include <clap/helpers/checking-level.hh>
#include <clap/helpers/context-menu-builder.hh>
#include <clap/helpers/host-proxy.hh>
#include <clap/helpers/host-proxy.hxx>
#include <clap/helpers/plugin.hh>
#include <clap/helpers/plugin.hxx>

#if CLAP_VERSION_LT(1, 2, 0)
static_assert(false, "CLAP juce wrapper requires at least clap 1.2.0");
#endif

JUCE_END_IGNORE_WARNINGS_MSVC
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <clap-juce-extensions/clap-juce-extensions.h>

#if JUCE_LINUX
#if JUCE_VERSION >= 0x070006
#include <vector>
#include <juce_events/native/juce_EventLoopInternal_linux.h>
#include <juce_audio_plugin_client/detail/juce_LinuxMessageThread.h>
#define HAS_LINUX_FD 1
#elif JUCE_VERSION > 0x060008
#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#endif
#endif

#define FIXME(x)                                                                                   \
    {                                                                                              \
        static bool onetime_ = false;                                                              \
        if (!onetime_)                                                                             \
        {                                                                                          \
            std::ostringstream oss;                                                                \
            oss << "FIXME: " << x << " @" << __LINE__;                                             \
            DBG(oss.str());                                                                        \
        }                                                                                          \
        jassert(onetime_);                                                                         \
        onetime_ = true;                                                                           \
    }

#if CLAP_SUPPORTS_CUSTOM_FACTORY
extern const void *JUCE_CALLTYPE clapJuceExtensionCustomFactory(const char *);
#endif

#if !JUCE_MAC
template <typename T> using Point = juce::Point<T>;
#if JUCE_VERSION < 0x070006
using Component = juce::Component;
#endif
#endif

/*
 * This is a utility lock free queue based on the JUCE abstract fifo
 */
template <typename T, int qSize = 4096> class PushPopQ
{
  public:
    // AbstractFifo keeps one slot free to tell full from empty, so a queue of qSize 4096 holds at
    // most 4095 items. It hands out indexes and supports one writer and one reader thread at a
    // time; the items themselves live in dq.
    PushPopQ() : af(qSize) {}
    // Copies one item in and returns true, or stores nothing and returns false when the queue is
    // full. Beyond what copying a T costs, neither push nor pop blocks or allocates, so the audio
    // thread can use the queue.
    bool push(const T &ad)
    {
        auto ret = false;
        int start1, size1, start2, size2;
        // For a single item the fifo gives either one slot in the first region or none, so size1
        // is 1 or 0 and size2 stays 0. With qSize 4 and three items queued, size1 comes back as 0
        // and push reports false.
        af.prepareToWrite(1, start1, size1, start2, size2);
        if (size1 > 0)
        {
            dq[start1] = ad;
            ret = true;
        }
        // The slot becomes visible to the reader here, so the item has to be in dq before this
        // call. On a full queue it advances by 0 and changes nothing.
        af.finishedWrite(size1 + size2);
        return ret;
    }
    // Copies the oldest item into ad and returns true. On an empty queue ad is left untouched and
    // the result is false, which is how pushUIQueueToOutputEvents knows that it has drained the
    // queue.
    bool pop(T &ad)
    {
        bool ret = false;
        int start1, size1, start2, size2;
        af.prepareToRead(1, start1, size1, start2, size2);
        if (size1 > 0)
        {
            ad = dq[start1];
            ret = true;
        }
        af.finishedRead(size1 + size2);
        return ret;
    }
    juce::AbstractFifo af;
    T dq[(size_t)qSize];
};

#if JUCE_VERSION < 0x070006
/*
 * These functions are the JUCE VST2/3 NSView attachment functions. We compile them into
 * our clap dll by, on macos, also linking clap_juce_mac.mm
 */
namespace juce
{
extern JUCE_API void initialiseMacVST();
extern JUCE_API void *attachComponentToWindowRefVST(Component *, void *parentWindowOrView,
                                                    bool isNSView);
} // namespace juce
#endif

// Some compilers generate warnings when we use `strncpy` instead
// of `strncpy_s`. However, other compilers don't support `strncpy_s`.
// So for now, we ignore those warnings, but once all the compilers
// that we care about support `strncpy_s`, we should remove these
// warnings guards and use `strncpy_s`.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
JUCE_BEGIN_IGNORE_WARNINGS_MSVC(4996)

#if !defined(CLAP_MISBEHAVIOUR_HANDLER_LEVEL)
#define CLAP_MISBEHAVIOUR_HANDLER_LEVEL "Ignore"
#endif

#if !defined(CLAP_CHECKING_LEVEL)
#define CLAP_CHECKING_LEVEL "Minimal"
#endif

#if !defined(CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES)
#define CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES 0 // sample-accurate events are off by default
#endif

#if !defined(CLAP_ALWAYS_SPLIT_BLOCK)
#define CLAP_ALWAYS_SPLIT_BLOCK 0
#endif

#define CLAP_USE_JUCE_PARAMETER_RANGES_OFF 0
#define CLAP_USE_JUCE_PARAMETER_RANGES_DISCRETE 1
#define CLAP_USE_JUCE_PARAMETER_RANGES_ALL 2

#if !defined(CLAP_USE_JUCE_PARAMETER_RANGES)
#define CLAP_USE_JUCE_PARAMETER_RANGES CLAP_USE_JUCE_PARAMETER_RANGES_OFF
#endif

// This is useful for debugging overrides
// #undef CLAP_MISBEHAVIOUR_HANDLER_LEVEL
// #define CLAP_MISBEHAVIOUR_HANDLER_LEVEL Terminate
// #undef CLAP_CHECKING_LEVEL
// #define CLAP_CHECKING_LEVEL Maximal

/* Host context menus are only availble in JUCE 6.0.8 and later */
#if JUCE_VERSION >= 0x060008
class EditorContextMenu : public juce::HostProvidedContextMenu
{
    using HostType = clap::helpers::HostProxy<
        clap::helpers::MisbehaviourHandler::CLAP_MISBEHAVIOUR_HANDLER_LEVEL,
        clap::helpers::CheckingLevel::CLAP_CHECKING_LEVEL>;

  public:
    // One object describes the menu for one target. EditorHostContext creates it, fills in
    // menuTarget and hands it to the editor, which either asks for a JUCE menu to merge into its
    // own or lets the host pop up a native one. The host proxy is held by reference and must
    // outlive the menu.
    explicit EditorContextMenu(HostType &hostIn) : host(hostIn) {}

    // The host drives this: contextMenuPopulate calls back into addItem on the builder for its
    // entries, and the finished tree is what remains at the bottom of menuStack. The result is a
    // copy, so the caller has a menu of its own.
    juce::PopupMenu getEquivalentPopupMenu() const override
    {
        host.contextMenuPopulate(&menuTarget, builder.builder());

        jassert(builder.menuStack.size() == 1); // one of the sub-menus has not been closed?
        return builder.menuStack.front();
    }

    void showNativeMenu(Point<int> pos) const override
    {
        if (!host.contextMenuCanPopup())
            return;

        // TODO: figure out screen index?
        host.contextMenuPopup(&menuTarget, 0, pos.x, pos.y);
    }

    // Set by getContextMenuForParameter after construction. The builder keeps the address of this
    // member, not a copy, so it sees the kind and id that are assigned later.
    clap_context_menu_target menuTarget{};

  private:
    // Must stay declared ahead of builder, whose initialiser passes host on, because members are
    // initialised in declaration order.
    HostType &host;

    // Turns the host's flat stream of entries into nested JUCE menus. The menu being filled is the
    // top of menuStack, and the root menu sits at the bottom.
    struct MenuBuilder : clap::helpers::ContextMenuBuilder
    {
        int menuIDCounter = 0;
        std::vector<juce::PopupMenu> menuStack;

        // The label and enabled state of a submenu are parked here because the host gives them at
        // the begin entry, while JUCE needs them when the finished submenu is added to its parent
        // at the end entry.
        juce::String currentSubMenuLabel;
        bool currentSubMenuEnabled = false;

        HostType &host;
        const clap_context_menu_target *menuTarget;

        MenuBuilder(HostType &h, const clap_context_menu_target *target)
            : host(h), menuTarget(target)
        {
            reset();
        }

        void reset()
        {
            menuIDCounter = 0;
            menuStack.clear();
            menuStack.emplace_back();
        }

        bool addItem(clap_context_menu_item_kind_t item_kind, const void *item_data) override
        {
            // This reference points into menuStack and goes stale as soon as a branch below pushes
            // or pops, so the submenu branches do not use it after that.
            auto &currentMenu = menuStack.back();

            if (item_kind == CLAP_CONTEXT_MENU_ITEM_ENTRY)
            {
                const auto entry = static_cast<const clap_context_menu_entry *>(item_data);

                juce::PopupMenu::Item item;
                // Counting starts at 1 because JUCE treats item id 0 as no selection.
                item.itemID = ++menuIDCounter;
                item.text = juce::CharPointer_UTF8(entry->label);
                item.isEnabled = entry->is_enabled;
                // The action may run after this builder and the host's entry are gone, so the
                // target and the action id are captured by value. The host proxy is captured by
                // reference and has to be alive when the item is chosen.
                item.action = [&hostRef = this->host, target = *this->menuTarget,
                               id = entry->action_id] { hostRef.contextMenuPerform(&target, id); };

                currentMenu.addItem(item);
            }
            else if (item_kind == CLAP_CONTEXT_MENU_ITEM_CHECK_ENTRY)
            {
                const auto entry = static_cast<const clap_context_menu_check_entry *>(item_data);

                juce::PopupMenu::Item item;
                item.itemID = ++menuIDCounter;
                item.text = juce::CharPointer_UTF8(entry->label);
                item.isEnabled = entry->is_enabled;
                item.isTicked = entry->is_checked;
                item.action = [&hostRef = this->host, target = *this->menuTarget,
                               id = entry->action_id] { hostRef.contextMenuPerform(&target, id); };

                currentMenu.addItem(item);
            }
            else if (item_kind == CLAP_CONTEXT_MENU_ITEM_SEPARATOR)
            {
                currentMenu.addSeparator();
            }
            else if (item_kind == CLAP_CONTEXT_MENU_ITEM_BEGIN_SUBMENU)
            {
                const auto entry = static_cast<const clap_context_menu_submenu *>(item_data);

                // add a new menu to the stack for this sub-menu
                menuStack.emplace_back();

                // copy the sub-menu info for when we add it to the parent menu later
                currentSubMenuLabel = juce::CharPointer_UTF8(entry->label);
                currentSubMenuEnabled = entry->is_enabled;
            }
            else if (item_kind == CLAP_CONTEXT_MENU_ITEM_END_SUBMENU)
            {
                // copy current menu (which is a sub-menu)
                const auto subMenu = currentMenu;

                // pop the current menu from the stack
                jassert(menuStack.size() > 1); // trying to end a sub-menu that we didn't start?
                // The submenu was copied first because currentMenu refers to the very element that
                // is destroyed here. After the pop, back() is the parent that receives the copy.
                menuStack.pop_back();

                // add the sub-menu to the menu one level up
                menuStack.back().addSubMenu(currentSubMenuLabel, subMenu, currentSubMenuEnabled);
            }
            else if (item_kind == CLAP_CONTEXT_MENU_ITEM_TITLE)
            {
                const auto entry = static_cast<const clap_context_menu_item_title *>(item_data);
                currentMenu.addSectionHeader(juce::CharPointer_UTF8(entry->title));
                // CLAP allows a title to be disabled, but JUCE doesn't,
                // so for now we'll just say that titles are always enabled.
            }

            return true;
        }

        // Currently, JUCE supports all the item kinds that CLAP supports!
        bool supports(clap_context_menu_item_kind_t /*item_kind*/) const noexcept override
        {
            return true;
        }
    };
    // Holds the address of menuTarget, so an EditorContextMenu has to stay where it was created;
    // in a copied object the builder would go on pointing at the source.
    MenuBuilder builder{host, &menuTarget};
};

// Given to the editor by createEditor so that the editor can ask for the host's menu for a
// parameter. It refers to the wrapper's host proxy and parameter-to-id map without copying them,
// so it must not outlive the wrapper.
class EditorHostContext : public juce::AudioProcessorEditorHostContext
{
    using HostProxyType = clap::helpers::HostProxy<
        clap::helpers::MisbehaviourHandler::CLAP_MISBEHAVIOUR_HANDLER_LEVEL,
        clap::helpers::CheckingLevel::CLAP_CHECKING_LEVEL>;

  public:
    EditorHostContext(
        HostProxyType &hostProxyIn,
        const std::unordered_map<const juce::AudioProcessorParameter *, clap_id> &paramMapIn)
        : hostProxy(hostProxyIn), paramMap(paramMapIn)
    {
    }

    std::unique_ptr<juce::HostProvidedContextMenu>
    getContextMenuForParameter(const juce::AudioProcessorParameter *parameter) const
#if JUCE_VERSION > 0x060105
        override
#endif
    {
        // An empty pointer tells the editor that the host offers no context menu.
        if (!hostProxy.canUseContextMenu())
            return {};

        auto menu = std::make_unique<EditorContextMenu>(hostProxy);
        // A null parameter asks for the plugin-wide menu, for which the target id carries no
        // meaning.
        if (parameter == nullptr)
        {
            menu->menuTarget.kind = CLAP_CONTEXT_MENU_TARGET_KIND_GLOBAL;
            menu->menuTarget.id = 0;
        }
        else
        {
            menu->menuTarget.kind = CLAP_CONTEXT_MENU_TARGET_KIND_PARAM;

            const auto paramIDIter = paramMap.find(parameter);
            if (paramIDIter == paramMap.end())
            {
                jassertfalse; // could not find clap id for parameter!
                menu->menuTarget.id = 0;
            }
            else
            {
                menu->menuTarget.id = paramIDIter->second;
            }
        }

        return menu;
    }

#if JUCE_VERSION <= 0x060105
    // JUCE versions up to 6.1.5 declare the virtual method under this name, so the call is
    // forwarded to the shared lookup above.
    std::unique_ptr<juce::HostProvidedContextMenu>
    getContextMenuForParameterIndex(const juce::AudioProcessorParameter *parameter) const override
    {
        return getContextMenuForParameter(parameter);
    }
#endif

  private:
    HostProxyType &hostProxy;
    const std::unordered_map<const juce::AudioProcessorParameter *, clap_id> &paramMap;
};
#endif // JUCE_VERSION >= 0x060008

/** Converts a clap_color to a juce::Colour */
static juce::Colour clapColourToJUCEColour(const clap_color &clapColour)
{
    // The argument order matters: clap_color stores alpha first, whereas this Colour constructor
    // takes red, green, blue and then alpha. An opaque CLAP red therefore becomes (255, 0, 0,
    // 255).
    return {clapColour.red, clapColour.green, clapColour.blue, clapColour.alpha};
}

/*
 * The ClapJuceWrapper is a class which immplements a collection
 * of CLAP and JUCE APIs
 */
class ClapJuceWrapper : public clap::helpers::Plugin<
                            clap::helpers::MisbehaviourHandler::CLAP_MISBEHAVIOUR_HANDLER_LEVEL,
                            clap::helpers::CheckingLevel::CLAP_CHECKING_LEVEL>,
                        public juce::AudioProcessorListener,
                        public juce::AudioPlayHead,
                        public juce::AudioProcessorParameter::Listener,
#if HAS_LINUX_FD
                        public juce::LinuxEventLoopInternal::Listener,
#endif
                        public juce::ComponentListener
{
  public:
    // this needs to be the very last thing to get deleted!
    juce::ScopedJuceInitialiser_GUI libraryInitializer;

    static clap_plugin_descriptor desc;
    // Owned: the constructor takes over the raw pointer. The two pointers below are views of the
    // same object and do not own it. Each is null when the plugin does not derive from that class,
    // so uses need a null check.
    std::unique_ptr<juce::AudioProcessor> processor;
    clap_juce_extensions::clap_properties *processorAsClapProperties{nullptr};
    clap_juce_extensions::clap_juce_audio_processor_capabilities *processorAsClapExtensions{
        nullptr};

    // Set when the processor exposes no AudioProcessorParameter objects of its own.
    // paramsValueToText then falls back to the text of the current value.
    bool usingLegacyParameterAPI{false};
    // Raised when the processor reports a latency change and consumed by the next activate. In
    // between the host is asked to restart the plugin, so the new latency is announced during
    // activation.
    std::atomic<bool> callLatencyChangeOnNextActivate{false};

    // Takes ownership of p. It hooks the processor up to this wrapper as play head and listener,
    // fills in the extension callbacks, and then builds the id lookup structures, which later
    // methods treat as complete.
    ClapJuceWrapper(const clap_host *host, juce::AudioProcessor *p)
        : clap::helpers::Plugin<clap::helpers::MisbehaviourHandler::CLAP_MISBEHAVIOUR_HANDLER_LEVEL,
                                clap::helpers::CheckingLevel::CLAP_CHECKING_LEVEL>(&desc, host),
          processor(p)
    {
        // The sample rate and block size are not known until activate, so the processor starts out
        // with zeros.
        processor->setRateAndBufferSizeDetails(0, 0);
        processor->setPlayHead(this);
        processor->addListener(this);

        processorAsClapProperties = dynamic_cast<clap_juce_extensions::clap_properties *>(p);
        processorAsClapExtensions =
            dynamic_cast<clap_juce_extensions::clap_juce_audio_processor_capabilities *>(p);

        if (processorAsClapExtensions != nullptr)
        {
            // These two callbacks give a plugin that handles events itself the same parameter path
            // that process_clap_event uses. They capture this, so the processor must not call them
            // once the wrapper is gone.
            processorAsClapExtensions->parameterChangeHandler =
                [this](const clap_event_param_value *paramEvent) {
                    handleParameterChangeEvent(paramEvent);
                };
            processorAsClapExtensions->lookupParamByID = [this](clap_id param_id) {
                return findVariantByParamId(param_id);
            };
            // The notification may be raised off the main thread, so it goes through
            // runOnMainThread. By the time the lambda runs the plugin may be shutting down, hence
            // the isBeingDestroyed check before the host is touched. The next three signals follow
            // the same pattern.
            processorAsClapExtensions->noteNamesChangedSignal = [this]() {
                runOnMainThread([this] {
                    if (isBeingDestroyed())
                        return;

                    if (_host.canUseNoteName())
                        _host.noteNameChanged();
                });
            };
            processorAsClapExtensions->remoteControlsChangedSignal = [this]() {
                runOnMainThread([this] {
                    if (isBeingDestroyed())
                        return;

                    if (_host.canUseRemoteControls())
                        _host.remoteControlsChanged();
                });
            };

            processorAsClapExtensions->voiceInfoChangedSignal = [this]() {
                runOnMainThread([this] {
                    if (isBeingDestroyed())
                        return;

                    if (_host.canUseVoiceInfo())
                        _host.voiceInfoChanged();
                });
            };

            // pageID is captured by value because the argument is gone by the time a deferred
            // lambda runs.
            processorAsClapExtensions->suggestRemoteControlsPageSignal = [this](uint32_t pageID) {
                runOnMainThread([this, pageID] {
                    if (isBeingDestroyed())
                        return;

                    if (_host.canUseRemoteControls())
                        _host.remoteControlsSuggestPage(pageID);
                });
            };
            // Unlike the signals above, the two preset callbacks call the host straight away, so
            // the plugin has to raise them on the main thread.
            processorAsClapExtensions->onPresetLoadError =
                [this](uint32_t location_kind, const char *location, const char *load_key,
                       int32_t os_error, const juce::String &msg) {
                    if (_host.canUsePresetLoad())
                        _host.presetLoadOnError(location_kind, location, load_key, os_error,
                                                msg.toRawUTF8());
                };
            processorAsClapExtensions->onPresetLoaded =
                [this](uint32_t location_kind, const char *location, const char *load_key) {
                    if (_host.canUsePresetLoad())
                        _host.presetLoadLoaded(location_kind, location, load_key);
                };
            // Gives the plugin direct access to host extensions that this wrapper does not cover.
            // The result is null for an extension the host does not have, and otherwise needs a
            // cast to that extension's struct.
            processorAsClapExtensions->extensionGet = [this](const char *name) {
                return _host.host()->get_extension(_host.host(), name);
            };
        }

        // Has to match the false given to getParamID in generateClapIDForJuceParam, so that both
        // sides follow the same parameter ID scheme.
        const bool forceLegacyParamIDs = false;

        // For a processor without parameter objects this creates stand-alone ones around the old
        // index-based calls, so the loop below and the maps work the same way in both cases.
        juceParameters.update(*processor, forceLegacyParamIDs);

        // The check looks at the processor itself, because juceParameters already holds the
        // wrapped entries in the legacy case and would not be empty.
        if (processor->getParameters().size() == 0)
        {
            usingLegacyParameterAPI = true;
            DBG("Using Legacy Parameter API: getText will ignore value and use plugin value.");
        }

        for (auto *juceParam :
#if JUCE_VERSION >= 0x060103
             juceParameters
#else
             juceParameters.params
#endif

        )
        {
            uint32_t clapID = generateClapIDForJuceParam(juceParam);

            // Ids must be unique. With two parameters on the same id, paramPtrByClapID would keep
            // just the later one and paramsCount would come out one short.
            jassert(allClapIDs.find(clapID) == allClapIDs.end());
            allClapIDs.insert(clapID);
            // The casts are done once here so that the audio thread need not repeat them. Either
            // result may be null: rangedParameter for a parameter without a range,
            // clapExtParameter for one without the CLAP modulation interface.
            paramPtrByClapID[clapID] = JUCEParameterVariant{
                juceParam, dynamic_cast<juce::RangedAudioParameter *>(juceParam),
                dynamic_cast<clap_juce_extensions::clap_juce_parameter_capabilities *>(juceParam)};
            clapIDByParamPtr[juceParam] = clapID;
        }

#if HAS_LINUX_FD
        // Registered last, once the maps and the processor are set up, since JUCE may call
        // fdCallbacksChanged from here on.
        juce::LinuxEventLoopInternal::registerLinuxEventLoopListener(*this);
#endif
    }

    ~ClapJuceWrapper() override
    {
#if JUCE_LINUX
        // Mirrors the registration in init, using the id that the host wrote into idleTimer.
        if (_host.canUseTimerSupport())
        {
            _host.timerSupportUnregister(idleTimer);
        }

#if HAS_LINUX_FD
        // The listener goes first so that no fdCallbacksChanged can refill registeredFDs while the
        // descriptors are being withdrawn from the host.
        juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener(*this);
        unregisterExtantFDs();
#endif
#endif
    }

    bool init() noexcept override
    {
#if JUCE_LINUX
        // The timer lets onTimer pump JUCE's message queue on Linux. The period is 1000 / 50 = 20
        // ms, so about 50 calls a second.
        if (_host.canUseTimerSupport())
        {
            _host.timerSupportRegister(1000 / 50, &idleTimer);
        }
#endif
        // The plugin is not active at this point, which defineAudioPorts requires because it
        // changes the bus layout.
        defineAudioPorts();

        return true;
    }

    void reset() noexcept override { processor->reset(); }

  public:
    bool implementsTimerSupport() const noexcept override { return true; }
    // Outside Linux the body does nothing. On Linux it dispatches waiting JUCE messages from the
    // host's timer call; the id is ignored since one timer is registered.
    void onTimer(clap_id timerId) noexcept override
    {
        juce::ignoreUnused(timerId);
#if JUCE_LINUX
        juce::ScopedJuceInitialiser_GUI libraryInitialiser;
        const juce::MessageManagerLock mmLock;

#if JUCE_VERSION >= 0x070006
        // The argument true means return at once when nothing is waiting, so the loop drains the
        // queue and ends instead of blocking the host.
        while (juce::detail::dispatchNextMessageOnSystemQueue(true))
        {
        }
#elif JUCE_VERSION > 0x060008
        while (juce::dispatchNextMessageOnSystemQueue(true))
        {
        }
#else
        auto mm = juce::MessageManager::getInstance();
        mm->runDispatchLoopUntil(0);
#endif
#endif
    }

#if HAS_LINUX_FD
    std::vector<int> registeredFDs;
    void fdCallbacksChanged() override
    {
        // Has to run before the list is replaced, because it works from the old contents of
        // registeredFDs. In the other order the host would keep watching descriptors that JUCE has
        // dropped.
        unregisterExtantFDs();
        registeredFDs = juce::LinuxEventLoopInternal::getRegisteredFds();
        if (_host.canUsePosixFdSupport())
        {
            for (auto &fd : registeredFDs)
            {
                _host.posixFdSupportRegister(fd, CLAP_POSIX_FD_READ);
            }
        }
    }
    void unregisterExtantFDs()
    {
        if (_host.canUsePosixFdSupport())
        {
            for (auto &fd : registeredFDs)
            {
                _host.posixFdSupportUnregister(fd);
            }
        }
        registeredFDs.clear();
    }

    bool implementsPosixFdSupport() const noexcept override { return true; }
    // The host calls this when a registered descriptor has data to read, and JUCE then runs the
    // callback it has stored for that descriptor.
    void onPosixFd(int fd, clap_posix_fd_flags_t /* flags */) noexcept override
    {
        juce::ScopedJuceInitialiser_GUI libraryInitialiser;
        const juce::MessageManagerLock mmLock;

        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(fd);
    }

#endif

    clap_id idleTimer{0};

    // Hashes the parameter's string ID to 32 bits and reinterprets the sign, so a hash of -2
    // becomes 4294967294. The result depends on that string alone: changing a parameter's ID gives
    // it a new CLAP id, and automation the host saved under the old one no longer finds it.
    static uint32_t generateClapIDForJuceParam(juce::AudioProcessorParameter *param)
    {
        auto juceParamID = juce::LegacyAudioParameter::getParamID(param, false);
        auto clapID = static_cast<uint32_t>(juceParamID.hashCode());
        return clapID;
    }

#if JUCE_VERSION >= 0x060008
    // One JUCE notification can carry several changes, so the checks are independent and schedule
    // their own host calls. The notification may come from another thread, while these host calls
    // belong on the main thread.
    void audioProcessorChanged(juce::AudioProcessor *proc, const ChangeDetails &details) override
    {
        juce::ignoreUnused(proc);
        if (details.latencyChanged)
        {
            runOnMainThread([this] {
                if (isBeingDestroyed())
                    return;

                if (_host.canUseLatency())
                {
                    // CLAP wants latency changes announced during activation, so this sets the
                    // flag and asks for a restart; activate then makes the latencyChanged call.
                    // The flag is set first so that a host which restarts at once still finds it.
                    callLatencyChangeOnNextActivate = true;
                    _host.requestRestart();
                }
            });
        }
        if (details.programChanged)
        {
            // At the moment, CLAP doesn't have a sense of programs (to my knowledge).
            // (I think) what makes most sense is to tell the host to update the parameters
            // as though a preset has been loaded.
            runOnMainThread([this] {
                if (isBeingDestroyed())
                    return;

                if (_host.canUseParams())
                    _host.paramsRescan(CLAP_PARAM_RESCAN_VALUES);
            });
        }
#if JUCE_VERSION >= 0x060103
        if (details.nonParameterStateChanged)
        {
            runOnMainThread([this] {
                if (isBeingDestroyed())
                    return;

                if (_host.canUseState())
                    _host.stateMarkDirty();
            });
        }
#endif
        if (details.parameterInfoChanged)
        {
            // JUCE documentations states that, `parameterInfoChanged` means
            // "Indicates that some attributes of the AudioProcessor's parameters have changed."
            // For now, I'm going to assume this means the parameter's name or value->text
            // conversion has changed, and tell the clap host to rescan those.
            //
            // We could do CLAP_PARAM_RESCAN_ALL, but then the plugin would have to be deactivated.
            runOnMainThread([this] {
                if (isBeingDestroyed())
                    return;

                if (_host.canUseParams())
                    _host.paramsRescan(CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_TEXT |
                                       CLAP_PARAM_RESCAN_INFO);
            });
        }
    }
#else
    void audioProcessorChanged(juce::AudioProcessor *proc) override
    {
        /*
         * Before 6.0.8 it was unclear what changed. For now make the approximating decision to just
         * rescan values and text.
         */
        juce::ignoreUnused(proc);
        runOnMainThread([this] {
            if (isBeingDestroyed())
                return;

            if (_host.canUseParams())
                _host.paramsRescan(CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_TEXT);
        });
    }
#endif

    // Maps a JUCE parameter index to a CLAP id through the parameter pointer. The fallback
    // computes the same hash that the constructor used, so both routes give the same id.
    clap_id clapIdFromParameterIndex(int index) const
    {
        auto pbi = juceParameters.getParamForIndex(index);
        auto pf = clapIDByParamPtr.find(pbi);
        if (pf != clapIDByParamPtr.end())
            return pf->second;

        auto id = generateClapIDForJuceParam(pbi); // a lookup obviously
        return id;
    }

    // Converts JUCE's 0 to 1 value into the range that paramsInfo announced, so the two must test
    // the same conditions. In the discrete mode an integer parameter with range 0 to 10 turns 0.3
    // into 3, while a continuous one keeps 0.3. With ranges off the value passes through.
    static float getUnNormalisedParameterValue(const JUCEParameterVariant &parameter, float value)
    {
#if CLAP_USE_JUCE_PARAMETER_RANGES == CLAP_USE_JUCE_PARAMETER_RANGES_OFF
        juce::ignoreUnused(parameter);
        return value;
#else
        // The JUCE parameter gives us a value in the range [0, 1]
        // but the CLAP host needs discrete parameters in the range [0, N]
        auto *rangedParam = parameter.rangedParameter;
#if CLAP_USE_JUCE_PARAMETER_RANGES == CLAP_USE_JUCE_PARAMETER_RANGES_ALL
        if (rangedParam)
#elif CLAP_USE_JUCE_PARAMETER_RANGES == CLAP_USE_JUCE_PARAMETER_RANGES_DISCRETE
        if (rangedParam && parameter.processorParam->isDiscrete())
#endif
            return rangedParam->convertFrom0to1(value);

        return value;
#endif
    }

    // Inverse of getUnNormalisedParameterValue for values coming from the host: with the same 0 to
    // 10 integer range, 3 becomes 0.3. Without a range, or with ranges off, the value is taken as
    // already normalised.
    static float getNormalisedParameterValue(const JUCEParameterVariant &parameter, float value)
    {
#if CLAP_USE_JUCE_PARAMETER_RANGES == CLAP_USE_JUCE_PARAMETER_RANGES_OFF
        juce::ignoreUnused(parameter);
        return value;
#else
        // the CLAP host gives us the discrete parameter as [0, N],
        // but we need to report the value to the JUCE parameter as [0, 1]
        auto *rangedParam = parameter.rangedParameter;
#if CLAP_USE_JUCE_PARAMETER_RANGES == CLAP_USE_JUCE_PARAMETER_RANGES_ALL
        if (rangedParam)
#elif CLAP_USE_JUCE_PARAMETER_RANGES == CLAP_USE_JUCE_PARAMETER_RANGES_DISCRETE
        if (rangedParam && parameter.processorParam->isDiscrete())
#endif
            return rangedParam->convertTo0to1(value);

        return value;
#endif
    }

    // True while paramSetValueAndNotifyIfChanged tells listeners about a change that came from the
    // host. audioProcessorParameterChanged then returns early.
    bool supressParameterChangeMessages{false};
    // Handles changes made on the plugin side, such as a moved knob in the editor. The host is not
    // given the value directly: the change is queued, and pushUIQueueToOutputEvents delivers it in
    // the next process or paramsFlush call.
    void audioProcessorParameterChanged(juce::AudioProcessor *, int index, float newValue) override
    {
#if 0 // PARAM_LISTENERS_ON_MAIN_THREAD
        if (cacheHostCanUseThreadCheck)
        {
            // Parameter change messages should not be coming from the audio thread!
            // If you're implementing `clap_direct_process`, make sure to use
            // `clap_juce_audio_processor_capabilities::handleParameterChange()`
            if (_host.isAudioThread())
            {
                jassertfalse;
                return;
            }
        }
#endif

        // This change message came from an event that we've already handled.
        // Let's return here to avoid creating a feedback loop!
        if (supressParameterChangeMessages)
            return;

        auto id = clapIdFromParameterIndex(index);
        newValue = getUnNormalisedParameterValue(paramPtrByClapID[id], newValue);
        // The fields are type, flag, id and value. The value is stored in host units, because the
        // reader of the queue sends it on unchanged.
        uiParamChangeQ.push({CLAP_EVENT_PARAM_VALUE, 0, id, newValue});

        // Without this request a plugin that is not being processed would have no occasion to
        // empty the queue, and the host would not learn of the change.
        if (_host.canUseParams())
            _host.paramsRequestFlush();
    }

    // Gestures share the queue with value changes, so the host receives them in the order they
    // happened: begin, values, end. The value stored here is not sent, since CLAP gesture events
    // carry none.
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor *, int index) override
    {
        auto id = clapIdFromParameterIndex(index);
        auto &pbi = paramPtrByClapID[id];
        auto value = getUnNormalisedParameterValue(pbi, pbi.processorParam->getValue());
        uiParamChangeQ.push({CLAP_EVENT_PARAM_GESTURE_BEGIN, 0, id, value});

        if (_host.canUseParams())
            _host.paramsRequestFlush();
    }

    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor *, int index) override
    {
        auto id = clapIdFromParameterIndex(index);
        auto &pbi = paramPtrByClapID[id];
        auto value = getUnNormalisedParameterValue(pbi, pbi.processorParam->getValue());
        uiParamChangeQ.push({CLAP_EVENT_PARAM_GESTURE_END, 0, id, value});

        if (_host.canUseParams())
            _host.paramsRequestFlush();
    }

#if JUCE_VERSION < 0x070000
    /*
     * According to the JUCE docs this is *only* called on the processing thread
     */
    bool getCurrentPosition(juce::AudioPlayHead::CurrentPositionInfo &info) override
    {
        // Fields whose flag the host did not set keep what the caller put into info.
        if (hasTransportInfo && transportInfo)
        {
            auto flags = transportInfo->flags;

            if (flags & CLAP_TRANSPORT_HAS_TEMPO)
                info.bpm = transportInfo->tempo;
            if (flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE)
            {
                info.timeSigNumerator = transportInfo->tsig_num;
                info.timeSigDenominator = transportInfo->tsig_denom;
            }

            if (flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE)
            {
                // CLAP positions are fixed-point integers; dividing by the factor gives quarter
                // notes, so a raw value of 2.5 times the factor becomes 2.5. The cast keeps the
                // division in floating point, as an integer division would lose the fraction.
                info.ppqPosition =
                    1.0 * (double)transportInfo->song_pos_beats / CLAP_BEATTIME_FACTOR;
                info.ppqPositionOfLastBarStart =
                    1.0 * (double)transportInfo->bar_start / CLAP_BEATTIME_FACTOR;
            }
            if (flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE)
            {
                info.timeInSeconds =
                    1.0 * (double)transportInfo->song_pos_seconds / CLAP_SECTIME_FACTOR;
                // The CLAP transport has no sample position, so it is derived from the seconds:
                // 1.5 s at 48000 Hz gives 72000. The cast truncates towards zero.
                info.timeInSamples = (int64_t)(info.timeInSeconds * sampleRate());
            }
            info.isPlaying = flags & CLAP_TRANSPORT_IS_PLAYING;
            info.isRecording = flags & CLAP_TRANSPORT_IS_RECORDING;
            info.isLooping = flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE;
        }
        return hasTransportInfo;
    }
#else
    // Called by the processor while it is processing. An empty result means that the host sent no
    // transport. Within a result, timeline fields whose flag is missing stay unset, so the plugin
    // can tell them from a real zero.
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (hasTransportInfo && transportInfo)
        {
            auto flags = transportInfo->flags;
            auto posinfo = PositionInfo();

            if (flags & CLAP_TRANSPORT_HAS_TEMPO)
                posinfo.setBpm(transportInfo->tempo);
            if (flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE)
            {
                auto ts = TimeSignature();
                ts.numerator = transportInfo->tsig_num;
                ts.denominator = transportInfo->tsig_denom;
                posinfo.setTimeSignature(ts);
            }

            if (flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE)
            {
                posinfo.setBarCount(transportInfo->bar_number);
                posinfo.setPpqPosition(1.0 * (double)transportInfo->song_pos_beats /
                                       CLAP_BEATTIME_FACTOR);
                posinfo.setPpqPositionOfLastBarStart(1.0 * (double)transportInfo->bar_start /
                                                     CLAP_BEATTIME_FACTOR);
                // Loop points are given whenever the beat timeline is present, even with the loop
                // switched off; setIsLooping below tells whether the loop is active.
                juce::AudioPlayHead::LoopPoints loopPoints{
                    1.0 * (double)transportInfo->loop_start_beats / CLAP_BEATTIME_FACTOR,
                    1.0 * (double)transportInfo->loop_end_beats / CLAP_BEATTIME_FACTOR};
                posinfo.setLoopPoints(loopPoints);
            }
            if (flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE)
            {
                auto timeInSeconds =
                    1.0 * (double)transportInfo->song_pos_seconds / CLAP_SECTIME_FACTOR;
                posinfo.setTimeInSeconds(timeInSeconds);
                posinfo.setTimeInSamples((int64_t)(timeInSeconds * sampleRate()));
            }
            posinfo.setIsPlaying(flags & CLAP_TRANSPORT_IS_PLAYING);
            posinfo.setIsRecording(flags & CLAP_TRANSPORT_IS_RECORDING);
            posinfo.setIsLooping(flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE);

            return posinfo;
        }
        else
        {
            return juce::Optional<PositionInfo>();
        }
    }
#endif

    void parameterValueChanged(int, float newValue) override
    {
        juce::ignoreUnused(newValue);
        FIXME("parameter value changed");
        // this can only come from the bypass parameter
    }

    void parameterGestureChanged(int, bool) override { FIXME("parameter gesture changed"); }

    bool cacheHostCanUseThreadCheck{false};
    // Prepares the processor for blocks of up to maxFrameCount samples. The order is latency
    // report, rate and block size, prepareToPlay, MIDI buffer and last the active flag, so the
    // plugin sees is_clap_active turn true after its preparation is done.
    bool activate(double sampleRate, uint32_t minFrameCount,
                  uint32_t maxFrameCount) noexcept override
    {
        juce::ignoreUnused(minFrameCount);

        if (callLatencyChangeOnNextActivate && _host.canUseLatency()) {
            _host.latencyChanged();
            callLatencyChangeOnNextActivate = false;
        }

        processor->setRateAndBufferSizeDetails(sampleRate, (int)maxFrameCount);
        processor->prepareToPlay(sampleRate, (int)maxFrameCount);
        // Reserves space up front so that adding a moderate number of events in process needs no
        // allocation on the audio thread. ensureSize keeps existing data, so leftovers from an
        // earlier run are cleared separately.
        midiBuffer.ensureSize(2048);
        midiBuffer.clear();

        cacheHostCanUseThreadCheck = _host.canUseThreadCheck();
        if (!cacheHostCanUseThreadCheck)
        {
            DBG("Host cannot support thread check. Using atomic guard for param feedback.");
        }

        if (processorAsClapProperties)
            processorAsClapProperties->is_clap_active = true;
        return true;
    }

    void deactivate() noexcept override
    {
        if (processorAsClapProperties)
            processorAsClapProperties->is_clap_active = false;
    }

    /* CLAP API */

    void defineAudioPorts()
    {
        jassert(!isActive());

        // Starts from the current layout to get the right number of buses, then replaces each
        // channel set with the default of its bus. audioPortsInfo reports those same defaults, so
        // the host and the processor agree on channel counts.
        auto requested = processor->getBusesLayout();
        for (auto isInput : {true, false})
        {
            for (int i = 0; i < processor->getBusCount(isInput); ++i)
            {
                auto *bus = processor->getBus(isInput, i);
                auto busDefaultLayout = bus->getDefaultLayout();

                requested.getChannelSet(isInput, i) = busDefaultLayout;
            }
        }

        const auto success = processor->setBusesLayout(requested);
        jassert(success); // failed to set default bus layout!
        juce::ignoreUnused(success);
    }

  protected:
    bool startProcessing() noexcept override
    {
        if (processorAsClapProperties)
            processorAsClapProperties->is_clap_processing = true;
        return Plugin::startProcessing();
    }

    void stopProcessing() noexcept override
    {
        if (processorAsClapProperties)
            processorAsClapProperties->is_clap_processing = false;
        Plugin::stopProcessing();
    }

  public:
    bool implementsAudioPorts() const noexcept override { return true; }
    uint32_t audioPortsCount(bool isInput) const noexcept override
    {
        return (uint32_t)processor->getBusCount(isInput);
    }

    bool audioPortsInfo(uint32_t index, bool isInput,
                        clap_audio_port_info *info) const noexcept override
    {
        // For now hardcode to stereo out. Fix this obviously.
        const auto bus = processor->getBus(isInput, (int)index);
        const auto busDefaultLayout = bus->getDefaultLayout();

        // For now we only support mono or stereo buses
        jassert(busDefaultLayout == juce::AudioChannelSet::mono() ||
                busDefaultLayout == juce::AudioChannelSet::stereo());

        // Inputs start at 32768 and outputs at 1: input 0 is 32768, output 0 is 1 and output 1 is
        // 2. The ranges stay apart while there are fewer than 32768 output buses. in_place_pair
        // uses the same function, so a pair refers to the id the other port reports.
        auto getPortID = [](bool isPortInput, uint32_t portIndex) {
            return (isPortInput ? 1 << 15 : 1) + portIndex;
        };

        info->id = getPortID(isInput, index);
        strncpy(info->name, bus->getName().toRawUTF8(), sizeof(info->name));

        // Just bus 0 can be the main port. For an input the plugin may veto this through
        // isInputMain, for example when its first input is a sidechain; outputs are not asked
        // about.
        bool couldBeMain = true;
        if (isInput && processorAsClapExtensions)
            couldBeMain = processorAsClapExtensions->isInputMain((int)index);
        if (index == 0 && couldBeMain)
        {
            info->flags = CLAP_AUDIO_PORT_IS_MAIN;
        }
        else
        {
            info->flags = 0;
        }

        if (processor->supportsDoublePrecisionProcessing())
        {
            // The common sample size flag is needed because process picks one buffer type for the
            // whole call: once one port arrives as double, the channels are taken from
            // doubleBusses.
            info->flags |= CLAP_AUDIO_PORT_SUPPORTS_64BITS;
            info->flags |= CLAP_AUDIO_PORT_PREFERS_64BITS;
            info->flags |= CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE;
        }

        // Pairs are formed by index alone, so input 1 pairs with output 1. For such a pair the
        // host may pass the same memory on both sides, and process then skips the copy.
        if (processor->getBus(!isInput, (int)index) != nullptr)
        {
            // this bus has a corresponding bus on the other side, so it can do in-place processing
            info->in_place_pair = getPortID(!isInput, index);
        }
        else
        {
            // this bus has no corresponding bus, so it can't do in-place processing
            info->in_place_pair = CLAP_INVALID_ID;
        }

        info->channel_count = (uint32_t)busDefaultLayout.size();

        if (busDefaultLayout == juce::AudioChannelSet::mono())
            info->port_type = CLAP_PORT_MONO;
        else if (busDefaultLayout == juce::AudioChannelSet::stereo())
            info->port_type = CLAP_PORT_STEREO;
        else
            jassertfalse; // @TODO: implement CLAP_PORT_SURROUND and CLAP_PORT_AMBISONIC through
                          // extensions

        return true;
    }
    // A count of zero tells the host that there are no alternative port configurations, so the two
    // methods below have nothing to return or set.
    uint32_t audioPortsConfigCount() const noexcept override
    {
        DBG("audioPortsConfigCount CALLED - returning 0");
        return 0;
    }
    bool audioPortsGetConfig(uint32_t /*index*/,
                             clap_audio_ports_config * /*config*/) const noexcept override
    {
        return false;
    }
    bool audioPortsSetConfig(clap_id /*configId*/) noexcept override { return false; }

    bool implementsNotePorts() const noexcept override { return true; }
    // There is at most one port per direction, which is why notePortsInfo can ignore its index.
    uint32_t notePortsCount(bool is_input) const noexcept override
    {
        if (is_input)
        {
            if (processor->acceptsMidi())
                return 1;
        }
        else
        {
            if (processor->producesMidi())
                return 1;
        }
        return 0;
    }
    bool notePortsInfo(uint32_t index, bool is_input,
                       clap_note_port_info *info) const noexcept override
    {
        juce::ignoreUnused(index);

        if (is_input)
        {
            // The input port has id 32 and the output port below has id 4. A host may store port
            // ids with a project, so they should stay as they are.
            info->id = 1 << 5U;
            // Plain MIDI is the baseline. MPE and the CLAP dialect are added as bits on top of it,
            // while the preferred dialect is a single value that the extension class may override.
            info->supported_dialects = CLAP_NOTE_DIALECT_MIDI;
            if (processor->supportsMPE())
                info->supported_dialects |= CLAP_NOTE_DIALECT_MIDI_MPE;

            info->preferred_dialect = CLAP_NOTE_DIALECT_MIDI;

            if (processorAsClapExtensions)
            {
                if (processorAsClapExtensions->supportsNoteDialectClap(true))
                {
                    info->supported_dialects |= CLAP_NOTE_DIALECT_CLAP;
                }
                if (processorAsClapExtensions->prefersNoteDialectClap(true))
                {
                    info->preferred_dialect = CLAP_NOTE_DIALECT_CLAP;
                }
            }
            strncpy(info->name, "JUCE Note Input", CLAP_NAME_SIZE);
        }
        else
        {
            info->id = 1 << 2U;
            info->supported_dialects = CLAP_NOTE_DIALECT_MIDI;
            if (processor->supportsMPE())
                info->supported_dialects |= CLAP_NOTE_DIALECT_MIDI_MPE;
            info->preferred_dialect = CLAP_NOTE_DIALECT_MIDI;

            if (processorAsClapExtensions)
            {
                if (processorAsClapExtensions->supportsNoteDialectClap(false))
                {
                    info->supported_dialects |= CLAP_NOTE_DIALECT_CLAP;
                }
                if (processorAsClapExtensions->prefersNoteDialectClap(false))
                {
                    info->preferred_dialect = CLAP_NOTE_DIALECT_CLAP;
                }
            }

            strncpy(info->name, "JUCE Note Output", CLAP_NAME_SIZE);
        }
        return true;
    }

    bool implementsVoiceInfo() const noexcept override
    {
        if (processorAsClapExtensions)
            return processorAsClapExtensions->supportsVoiceInfo();
        return false;
    }

    bool voiceInfoGet(clap_voice_info *info) noexcept override
    {
        if (processorAsClapExtensions)
            return processorAsClapExtensions->voiceInfoGet(info);
        return Plugin::voiceInfoGet(info);
    }

    // From JUCE 8.0.5 on the processor itself can be asked for names, so the extension is offered
    // even without the CLAP base class; noteNameCount then finds out whether there is anything to
    // show.
    bool implementsNoteName() const noexcept override
    {
#if JUCE_VERSION < 0x080005
        if (processorAsClapExtensions)
            return processorAsClapExtensions->supportsNoteName();
#endif

        return true;
    }

    // The host has to call this before noteNameGet, because this is where noteNameInfoCached gets
    // filled. It makes 128 * 16 = 2048 queries and keeps just the key and channel combinations
    // that have a name. A plugin with its own note name support bypasses the cache.
    uint32_t noteNameCount() noexcept override
    {
        if (processorAsClapExtensions && processorAsClapExtensions->supportsNoteName())
            return processorAsClapExtensions->noteNameCount();

#if JUCE_VERSION >= 0x080005
        noteNameInfoCached.clear();

        // The JUCE docs say that plugins need to be able to handle
        // note name requests for notes above 127, but CLAP only supports
        // notes in range [0, 127].
        for (int key = 0; key < 128; ++key)
        {
            // JUCE expects MIDI channels in range [1, 16].
            // CLAP expects MIDI channels in range [0, 15].
            for (int channel = 0; channel < 16; ++channel)
            {
                const auto optionalNoteName = processor->getNameForMidiNoteNumber(key, channel + 1);
                if (optionalNoteName.has_value())
                    noteNameInfoCached.push_back(
                        {*optionalNoteName, (int16_t)key, (int16_t)channel});
            }
        }

        return static_cast<uint32_t>(noteNameInfoCached.size());
#else
        return 0;
#endif
    }

    bool noteNameGet(uint32_t index, clap_note_name *noteName) noexcept override
    {
        if (processorAsClapExtensions && processorAsClapExtensions->supportsNoteName())
            return processorAsClapExtensions->noteNameGet(index, noteName);

#if JUCE_VERSION >= 0x080005
        if (index >= noteNameInfoCached.size())
            return false;

        const auto &noteNameInfo = noteNameInfoCached[index];
        noteNameInfo.name.copyToUTF8(noteName->name, CLAP_NAME_SIZE);
        noteName->key = noteNameInfo.key;
        noteName->channel = noteNameInfo.channel;
        // -1 is CLAP's wildcard, so the name applies whatever the port.
        noteName->port = -1;
        return true;
#else
        return false;
#endif
    }

    bool implementsTrackInfo() const noexcept override { return true; }

    // The notification carries no data, so the new details are fetched from the host. Name and
    // colour are copied when their flag is set; otherwise the JUCE fields keep their defaults.
    void trackInfoChanged() noexcept override
    {
        clap_track_info clapTrackInfo{};
        if (_host.trackInfoGet(&clapTrackInfo))
        {
            juce::AudioProcessor::TrackProperties juceTrackInfo{};

            if (clapTrackInfo.flags & CLAP_TRACK_INFO_HAS_TRACK_NAME)
            {
                juceTrackInfo.name = juce::CharPointer_UTF8(clapTrackInfo.name);
            }
            if (clapTrackInfo.flags & CLAP_TRACK_INFO_HAS_TRACK_COLOR)
            {
#if JUCE_VERSION >= 0x08000B
                juceTrackInfo.colourARGB = clapColourToJUCEColour(clapTrackInfo.color).getARGB();
#else
                juceTrackInfo.colour = clapColourToJUCEColour(clapTrackInfo.color);
#endif
            }

            processor->updateTrackProperties(juceTrackInfo);
        }
    }

    bool implementsParamIndication() const noexcept override
    {
        if (processorAsClapExtensions)
            return processorAsClapExtensions->supportsParamIndication();
        return false;
    }
    void paramIndicationSetMapping(clap_id param_id, bool has_mapping, const clap_color_t *color,
                                   const char *label, const char *description) noexcept override
    {
        if (!processorAsClapExtensions)
            return;

        const auto &param = paramPtrByClapID[param_id];

        juce::Colour juceColour{};
        if (color != nullptr)
            juceColour = clapColourToJUCEColour(*color);
        // A null colour from the host stays null for the plugin. Otherwise the pointer refers to
        // the local juceColour, so a plugin that wants to keep the colour after the call has to
        // copy it.
        const juce::Colour *juceColourPtr = color == nullptr ? nullptr : &juceColour;

        juce::String labelStr{};
        if (label != nullptr)
            labelStr = (juce::CharPointer_UTF8)label;

        juce::String descStr{};
        if (label != nullptr)
            descStr = (juce::CharPointer_UTF8)description;

        processorAsClapExtensions->paramIndicationSetMapping(*param.rangedParameter, has_mapping,
                                                             juceColourPtr, labelStr, descStr);
    }
    void paramIndicationSetAutomation(clap_id param_id, uint32_t automation_state,
                                      const clap_color_t *color) noexcept override
    {
        if (!processorAsClapExtensions)
            return;

        const auto &param = paramPtrByClapID[param_id];

        juce::Colour juceColour{};
        if (color != nullptr)
            juceColour = clapColourToJUCEColour(*color);
        const juce::Colour *juceColourPtr = color == nullptr ? nullptr : &juceColour;

        processorAsClapExtensions->paramIndicationSetAutomation(*param.rangedParameter,
                                                                automation_state, juceColourPtr);
    }

    bool implementRemoteControls() const noexcept override
    {
        if (processorAsClapExtensions)
            return processorAsClapExtensions->supportsRemoteControls();
        return false;
    }

    uint32_t remoteControlsPageCount() noexcept override
    {
        if (processorAsClapExtensions)
            return processorAsClapExtensions->remoteControlsPageCount();
        return 0;
    }

    bool remoteControlsPageGet(uint32_t pageIndex,
                               clap_remote_controls_page *page) noexcept override
    {
        if (processorAsClapExtensions)
        {
            juce::String sectionName{};
            juce::String pageName{};
            clap_id pageID{};
            // Starts out filled with null, so slots that the plugin leaves alone are reported as
            // empty.
            std::array<juce::AudioProcessorParameter *, CLAP_REMOTE_CONTROLS_COUNT> params{};

            // The plugin answers in JUCE strings and parameter pointers, and the rest of this
            // branch translates them to CLAP's fixed-size fields and ids. When the plugin returns
            // false, nothing is written to page.
            const auto result = processorAsClapExtensions->remoteControlsPageFill(
                pageIndex, sectionName, pageID, pageName, params);

            if (!result)
                return false;

            sectionName.copyToUTF8(page->section_name, CLAP_NAME_SIZE);
            pageName.copyToUTF8(page->page_name, CLAP_NAME_SIZE);
            page->page_id = pageID;
            page->is_for_preset = false; // (Jatin) Not 100% sure what to do with this

            for (size_t i = 0; i < CLAP_REMOTE_CONTROLS_COUNT; ++i)
            {
                // CLAP_INVALID_ID marks an unused slot, which lets a page have fewer controls than
                // the fixed array holds.
                if (params[i] == nullptr)
                    page->param_ids[i] = CLAP_INVALID_ID;
                else
                    page->param_ids[i] = clapIDByParamPtr[params[i]];
            }

            return true;
        }
        return false;
    }

    bool implementsPresetLoad() const noexcept override
    {
        if (processorAsClapExtensions)
            return processorAsClapExtensions->supportsPresetLoad();
        return false;
    }

    // A successful load is reported to the host here, so the plugin need not call onPresetLoaded
    // for this path. A failure merely returns false; the plugin can give details through
    // onPresetLoadError.
    bool presetLoadFromLocation(uint32_t location_kind, const char *location,
                                const char *load_key) noexcept override
    {
        if (processorAsClapExtensions)
        {
            if (processorAsClapExtensions->presetLoadFromLocation(location_kind, location,
                                                                  load_key))
            {
                if (_host.canUsePresetLoad())
                    _host.presetLoadLoaded(location_kind, location, load_key);
                return true;
            }
        }
        return false;
    }

  public:
    bool implementsParams() const noexcept override { return true; }
    bool isValidParamId(clap_id paramId) const noexcept override
    {
        return allClapIDs.find(paramId) != allClapIDs.end();
    }
    // Counts the distinct ids. The host then asks paramsInfo for the indexes from 0 to this count
    // minus 1, which fits because the constructor expects one id per parameter.
    uint32_t paramsCount() const noexcept override { return (uint32_t)allClapIDs.size(); }
    bool paramsInfo(uint32_t paramIndex, clap_param_info *info) const noexcept override
    {
        const auto paramID = clapIdFromParameterIndex((int)paramIndex);
        // at() is used because this method is const and operator[] is not. The constructor issued
        // an id for each valid index, so the entry exists.
        auto &paramVariant = paramPtrByClapID.at(paramID);

        // The groups are listed from outermost to innermost, so getLast is the group that holds
        // the parameter directly. For an ungrouped parameter it is null, and the module path stays
        // empty.
        auto *parameterGroup = processor->getParameterTree()
                                   .getGroupsForParameter(paramVariant.processorParam)
                                   .getLast();
        juce::String group = "";
        // Walks outwards and puts each name in front, so the path reads from outer to inner. The
        // walk ends when the parent is missing or has no name, as is the case for the root of the
        // tree.
        while (parameterGroup && parameterGroup->getParent() &&
               parameterGroup->getParent()->getName().isNotEmpty())
        {
            group = parameterGroup->getName() + "/" + group;
            parameterGroup = parameterGroup->getParent();
        }

        if (group.isNotEmpty())
            group = "/" + group;

        // Fixme - using parameter groups here would be lovely but until then
        info->id = paramID;
        strncpy(info->name, (paramVariant.processorParam->getName(CLAP_NAME_SIZE)).toRawUTF8(),
                CLAP_NAME_SIZE);
        strncpy(info->module, group.toRawUTF8(), CLAP_NAME_SIZE);

#if CLAP_USE_JUCE_PARAMETER_RANGES != CLAP_USE_JUCE_PARAMETER_RANGES_OFF
        // For discrete parameters, JUCE uses ranges [0, N], so we'll report that
        // range to the CLAP host. For non-discrete parameters, we'll report a [0, 1]
        // range and let the parameter's normalisable range take care of everything.
        auto *rangedParam = paramVariant.rangedParameter;
#if CLAP_USE_JUCE_PARAMETER_RANGES == CLAP_USE_JUCE_PARAMETER_RANGES_ALL
        if (rangedParam)
#elif CLAP_USE_JUCE_PARAMETER_RANGES == CLAP_USE_JUCE_PARAMETER_RANGES_DISCRETE
        if (rangedParam && paramVariant.processorParam->isDiscrete())
#endif
        {
            // getUnNormalisedParameterValue and its inverse test the same conditions; if they
            // differed, the host would send values on one scale and the wrapper would read them on
            // another. An integer range of 0 to 10 with a normalised default of 0.5 is reported as
            // 0, 10 and 5.
            info->min_value = rangedParam->getNormalisableRange().start;
            info->max_value = rangedParam->getNormalisableRange().end;
            info->default_value =
                rangedParam->convertFrom0to1(paramVariant.processorParam->getDefaultValue());
        }
        else
#endif
        {
            info->min_value = 0.0;
            info->max_value = 1.0;
            // getDefaultValue is already normalised, so it fits the 0 to 1 range without
            // conversion.
            info->default_value = paramVariant.processorParam->getDefaultValue();
        }

        // The host returns this pointer in its parameter events, which lets the audio thread skip
        // the id lookup. It points into paramPtrByClapID. An unordered_map keeps its elements in
        // place when it rehashes, so cookies stay valid as long as no entry is erased.
        info->cookie = const_cast<JUCEParameterVariant *>(&paramVariant);
        info->flags = 0;

        jassert(paramPtrByClapID.find(info->id) != paramPtrByClapID.end());
        jassert(&paramPtrByClapID.find(info->id)->second == info->cookie);

        if (paramVariant.processorParam->isAutomatable())
            info->flags = info->flags | CLAP_PARAM_IS_AUTOMATABLE;

        if (paramVariant.processorParam->isBoolean())
        {
            // This condition used to say || paramVariant.processorParam->isDiscrete())
            // but AudioProcessorChoice and Int normalize to 0...1 in
            // JUCE so this ends up breaking the built in controls
            // at the edge in CLAP vs VST3

            info->flags = info->flags | CLAP_PARAM_IS_STEPPED;
        }

        auto *cpc = paramVariant.clapExtParameter;
        if (cpc)
        {
            if (cpc->supportsMonophonicModulation())
            {
                info->flags = info->flags | CLAP_PARAM_IS_MODULATABLE;
            }
            // Polyphonic support implies the plain modulatable flag as well, and offers the host
            // modulation per channel, key, note id and port together.
            if (cpc->supportsPolyphonicModulation())
            {
                info->flags =
                    info->flags | CLAP_PARAM_IS_MODULATABLE |
                    CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL | CLAP_PARAM_IS_MODULATABLE_PER_KEY |
                    CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID | CLAP_PARAM_IS_MODULATABLE_PER_PORT;
            }
        }

        return true;
    }

    // paramId must be one that the constructor issued, as operator[] adds an entry with null
    // pointers for an unknown id. The same precondition holds for the two text methods below.
    bool paramsValue(clap_id paramId, double *value) noexcept override
    {
        auto pbi = paramPtrByClapID[paramId];
        *value = getUnNormalisedParameterValue(pbi, pbi.processorParam->getValue());
        return true;
    }

    bool paramsValueToText(clap_id paramId, double value, char *display,
                           uint32_t size) noexcept override
    {
        auto pbi = paramPtrByClapID[paramId];
        // The value arrives in host units, but JUCE's getText expects 0 to 1, so it is converted
        // first.
        value = (double)getNormalisedParameterValue(pbi, (float)value);

        if (!usingLegacyParameterAPI)
        {
            auto res = pbi.processorParam->getText((float)value, (int)size);
            strncpy(display, res.toStdString().c_str(), size);
        }
        else
        {
            /*
             * This is really unsatisfactory but we have very little choice in the
             * event that the JUCE parameter mode is more or less like a VST2
             */
            auto res = pbi.processorParam->getCurrentValueAsText();
            strncpy(display, res.toStdString().c_str(), size);
        }

        return true;
    }

    bool paramsTextToValue(clap_id paramId, const char *display, double *value) noexcept override
    {
        auto pbi = paramPtrByClapID[paramId];
        *value = (double)getUnNormalisedParameterValue(
            pbi, pbi.processorParam->getValueForText(display));
        return true;
    }

    // Returns a pointer into paramPtrByClapID, or null for an unknown id. Unlike operator[] it
    // adds no entry, so callers can test the result. Debug builds also assert on an unknown id.
    JUCEParameterVariant *findVariantByParamId(clap_id param_id)
    {
        auto pm = paramPtrByClapID.find(param_id);
        jassert(pm != paramPtrByClapID.end());
        if (pm != paramPtrByClapID.end())
        {
            return &pm->second;
        }
        return nullptr;
    }

    // Entry point for parameter values from the host, used by process_clap_event and, through
    // parameterChangeHandler, by plugins that handle events themselves.
    void handleParameterChangeEvent(const clap_event_param_value *paramEvent)
    {
        auto nf = paramEvent->value;
        jassert(paramPtrByClapID.find(paramEvent->param_id) != paramPtrByClapID.end());
        jassert(&paramPtrByClapID.find(paramEvent->param_id)->second == paramEvent->cookie);

        // The cookie is the map entry's address that paramsInfo handed out, so no lookup is
        // needed. If it is null, the id is looked up instead, and an event with an unknown id is
        // dropped.
        auto jp = static_cast<JUCEParameterVariant *>(paramEvent->cookie);
        jassert(jp);
        if (!jp) // unlikely
        {
            jp = findVariantByParamId(paramEvent->param_id);
            jassert(jp);
            if (!jp)
                return;
        }

        paramSetValueAndNotifyIfChanged(*jp, (float)nf);
    }

    // Applies a host value in four steps: normalise, compare, set, notify. An equal value is
    // ignored, so listeners are not called again for repeated automation points. The comparison is
    // exact, so even a tiny change gets through.
    void paramSetValueAndNotifyIfChanged(JUCEParameterVariant &param, float newValue)
    {
        newValue = getNormalisedParameterValue(param, newValue);

        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wfloat-equal")
        if (param.processorParam->getValue() == newValue)
            return;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE

        param.processorParam->setValue(newValue);

#if 0 // PARAM_LISTENERS_ON_MAIN_THREAD
      // we want to trigger the parameter listener callbacks on the main thread,
      // but MessageManager::callAsync is not safe to call from the audio thread.
      // This assumption though turns out to be wrong. We want to call the listener
      // from the audio thread and leave it up to the pugin to be smart.
        audioThreadParamListenerQ.push(ParamListenerCall{param.processorParam, newValue});
        _host.requestCallback();
#else
        {
            // This wrapper is itself a listener. Without the flag the notification would come back
            // through audioProcessorParameterChanged and be queued for the host that sent the
            // value. The setter restores the old flag at the end of the scope, so later edits by
            // the user are reported again.
            juce::ScopedValueSetter<bool> suppressCallbacks{supressParameterChangeMessages, true};
            param.processorParam->sendValueChangedMessageToListeners(newValue);
        }
#endif
    }

    void onMainThread() noexcept override
    {
#if 0 // PARAM_LISTENERS_ON_MAIN_THREAD
      // handle parameter change listener callbacks
        juce::ScopedValueSetter<bool> suppressCallbacks{supressParameterChangeMessages, true};
        ParamListenerCall listenerCall{};
        while (audioThreadParamListenerQ.pop(listenerCall))
        {
            listenerCall.parameter->sendValueChangedMessageToListeners(listenerCall.newValue);
        }
#endif
    }

    bool implementsLatency() const noexcept override { return true; }
    uint32_t latencyGet() const noexcept override
    {
        return (uint32_t)processor->getLatencySamples();
    }

    bool implementsTail() const noexcept override { return true; }
    uint32_t tailGet() const noexcept override
    {
        /*
         * 'tailGet' is currently [mainthread audiothread] but I think it should be
         * [ main, audio, active ] since you need to be active to get a sampleRate.
         * Moreover, sampleRate() has an assert which in debug builds corectly fails
         * if not active. So if this is called !isActive, which the spec allows with 1.1.1,
         * we need to do something. We can return 0 or INT32_MAX + 1 (the spec indication for
         * infinity) but my guess is 0 is a safer choice in this condition.
         */
        if (!isActive())
        {
            jassertfalse;
            return 0;
        }

        // The processor gives its tail in seconds and CLAP wants samples: 2 seconds at 48000 Hz
        // gives 96000.
        return uint32_t(
            juce::roundToIntAccurate((double)sampleRate() * processor->getTailLengthSeconds()));
    }

    bool implementsRender() const noexcept override { return true; }
    bool renderSetMode(clap_plugin_render_mode mode) noexcept override
    {
        processor->setNonRealtime(mode != CLAP_RENDER_REALTIME);
        return true;
    }

    // Carries events both ways: process_clap_event adds the incoming ones, processBlock may
    // replace them with output, and process sends that out and then clears the buffer after each
    // sub-block.
    juce::MidiBuffer midiBuffer;

    // Runs one host block: store the transport, send queued UI changes, then, for each sub-block,
    // apply events, gather the host's channels into one JUCE buffer, call processBlock and send
    // out MIDI. A plugin with direct processing takes over once the UI queue has been sent.
    clap_process_status process(const clap_process *process) noexcept override
    {
        // Since the playhead is *only* good inside juce audio processor process,
        // we can just keep this little transient pointer here
        if (process->transport)
        {
            hasTransportInfo = true;
            // The pointer belongs to the host and is meant for use during this call; the play head
            // method reads it when the processor asks for the position.
            transportInfo = process->transport;
        }
        else
        {
            hasTransportInfo = false;
            transportInfo = nullptr;
        }

        if (processorAsClapProperties)
            processorAsClapProperties->clap_transport = process->transport;

        auto ov = process->out_events;
        // Done ahead of the direct processing branch, so edits from the plugin's own interface
        // reach the host in both modes.
        pushUIQueueToOutputEvents(ov);

        if (processorAsClapExtensions && processorAsClapExtensions->supportsDirectProcess())
            return processorAsClapExtensions->clap_direct_process(process);

        const auto numSamples = (int)process->frames_count;
        auto events = process->in_events;
        auto numEvents = (int)events->size(events);
        // currentEvent is the index of the next unhandled event and nextEventTime its sample
        // position. CLAP hosts deliver events sorted by time, so one forward pass is enough. Once
        // no event is left, nextEventTime equals numSamples.
        int currentEvent = 0;
        int nextEventTime = numSamples;

        if (numEvents > 0) // get timestamp for first event
        {
            auto event = events->get(events, 0);
            nextEventTime = (int)event->time;
        }

        // Handles one event and moves the cursor on. sampleOffset is the start of the current
        // sub-block; it gets subtracted from the event time, as JUCE expects positions relative to
        // the buffer it is given.
        auto processEvent = [&](int sampleOffset) {
            auto event = events->get(events, (uint32_t)currentEvent);
            process_clap_event(event, sampleOffset);

            currentEvent++;
            nextEventTime = (currentEvent < numEvents)
                                ? (int)events->get(events, (uint32_t)currentEvent)->time
                                : numSamples;
        };

        /*
         * OK so here is what JUCE expects in its audio buffer. It *always* uses input as output
         * buffer so we need to create a buffer where each channel is the channel of the associated
         * output pointer (fine) and then the inputs need to either check they are the same or copy.
         */
        static constexpr uint32_t maxBuses = 128;
        // These arrays hold one pointer per channel, not per bus, numbered across the ports: with
        // two stereo outputs the second port starts at index 2. Which of the two arrays is used
        // depends on the sample type.
        std::array<float *, maxBuses> busses{};
        std::array<double *, maxBuses> doubleBusses{};
        busses.fill(nullptr);

        bool supportsDouble = processor->supportsDoublePrecisionProcessing();
        bool hostCalledWithDouble = false;

        if (supportsDouble)
        {
            doubleBusses.fill(nullptr);
        }

        // we can't advance `n` until we know how many samples we're processing,
        // so we'll increment it inside the loop.
        for (int n = 0; n < numSamples;)
        {
#if CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES <= 0
            // Sample-accurate events are turned off, so just process the
            // whole block.
            const auto numSamplesToProcess = numSamples;
#endif

#if CLAP_ALWAYS_SPLIT_BLOCK && CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES > 0
            // process a block of the given resolution size, or a smaller block
            // if there's not enough samples available
            const auto numSamplesToProcess =
                juce::jmin(CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES, numSamples - n);
#endif

#if !CLAP_ALWAYS_SPLIT_BLOCK && CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES > 0
            // Picks the length of the next sub-block. With a resolution of 32, 256 samples left
            // and a parameter event 100 samples ahead, the length becomes (100 + 31) / 32 = 4
            // units, or 128 samples.
            const auto numSamplesToProcess = [&]() {
                const auto samplesUntilEndOfBlock = numSamples - n;
                const auto samplesUntilNextEvent = [&]() {
                    // This just looks ahead: eventIndex is a separate counter, so currentEvent
                    // still marks the next event to handle. Events closer than the resolution are
                    // passed over, which keeps sub-blocks from getting shorter than that size
                    // except at the end of the host block.
                    for (int eventIndex = currentEvent; eventIndex < numEvents; ++eventIndex)
                    {
                        auto event = events->get(events, (uint32_t)eventIndex);
                        if ((int)event->time < n + CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES)
                            // this event is within the resolution size, so we don't need to split
                            continue;

                        if (event->space_id != CLAP_CORE_EVENT_SPACE_ID)
                            continue; // never split for events that are not in the core namespace

                        // For now we're only splitting the block on parameter events
                        // so we can get sample-accurate automation, and transport events.
                        if (event->type == CLAP_EVENT_PARAM_VALUE ||
                            event->type == CLAP_EVENT_PARAM_MOD ||
                            event->type == CLAP_EVENT_TRANSPORT)
                        {
                            return (int)event->time - n;
                        }
                    }
                    return samplesUntilEndOfBlock;
                }();

                // the number of samples left is less than
                // CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES so let's just
                // process the rest of the block
                if (samplesUntilEndOfBlock <= CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES)
                    return samplesUntilEndOfBlock;

                // process up until the next event, rounding up to the nearest multiple
                // of CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES
                const auto numSmallBlocks =
                    (samplesUntilNextEvent + CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES - 1) /
                    CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES;
                // The cap matters when rounding overshoots the host block: at a resolution of 32,
                // with 40 samples left and an event 33 ahead, 33 is rounded up to 64 and then cut
                // to 40.
                return juce::jmin(numSmallBlocks * CLAP_PROCESS_EVENTS_RESOLUTION_SAMPLES,
                                  samplesUntilEndOfBlock);
            }();
#endif

            // process the events in this sub-block
            while (nextEventTime < n + numSamplesToProcess && currentEvent < numEvents)
                processEvent(n);

            // Output channels are collected first, because the input pass below compares against
            // them to decide whether to copy. The pointers are shifted by n to the start of the
            // sub-block, so they are gathered afresh for each one.
            uint32_t outputChannels = 0;
            for (uint32_t idx = 0; idx < process->audio_outputs_count && outputChannels < maxBuses;
                 ++idx)
            {
                for (uint32_t ch = 0; ch < process->audio_outputs[idx].channel_count; ++ch)
                {
                    if (supportsDouble && process->audio_outputs[idx].data64 != nullptr)
                    {
                        doubleBusses[outputChannels] = process->audio_outputs[idx].data64[ch] + n;
                        // Set as soon as one port comes with 64-bit data, and not reset, so the
                        // double buffer is then used for the rest of the block.
                        hostCalledWithDouble = true;
                    }
                    else
                    {
                        busses[outputChannels] = process->audio_outputs[idx].data32[ch] + n;
                    }
                    outputChannels++;
                }
            }

            // JUCE processes in place, so an input channel has to be in the same memory as the
            // output channel of the same number when processBlock starts. Inputs are therefore
            // copied to that output unless the two pointers are already equal.
            uint32_t inputChannels = 0;
            for (uint32_t idx = 0; idx < process->audio_inputs_count && inputChannels < maxBuses;
                 ++idx)
            {
                for (uint32_t ch = 0; ch < process->audio_inputs[idx].channel_count; ++ch)
                {
                    if (supportsDouble && process->audio_inputs[idx].data64 != nullptr)
                    {
                        auto *ic = process->audio_inputs[idx].data64[ch] + n;
                        if (inputChannels < outputChannels)
                        {
                            if (ic == doubleBusses[inputChannels])
                            {
                                // The buffers overlap - no need to do anything
                            }
                            else
                            {
                                juce::FloatVectorOperations::copy(doubleBusses[inputChannels], ic,
                                                                  numSamplesToProcess);
                            }
                        }
                        else
                        {
                            // An input without an output of the same number is handed over by its
                            // own pointer. With four inputs and two outputs, channels 2 and 3 of
                            // the JUCE buffer are the host's input memory.
                            doubleBusses[inputChannels] = ic;
                        }
                        hostCalledWithDouble = true;
                    }
                    else
                    {
                        auto *ic = process->audio_inputs[idx].data32[ch] + n;
                        if (inputChannels < outputChannels)
                        {
                            if (ic == busses[inputChannels])
                            {
                                // The buffers overlap - no need to do anything
                            }
                            else
                            {
                                juce::FloatVectorOperations::copy(busses[inputChannels], ic,
                                                                  numSamplesToProcess);
                            }
                        }
                        else
                        {
                            busses[inputChannels] = ic;
                        }
                    }
                    inputChannels++;
                }
            }

            // The JUCE buffer needs room for the larger side: two inputs and one output still make
            // two channels, with the result expected in channel 0.
            auto totalChans = juce::jmax(inputChannels, outputChannels);
            if (hostCalledWithDouble)
            {
                juce::AudioBuffer<double> buffer(doubleBusses.data(), (int)totalChans,
                                                 numSamplesToProcess);

                // While the processor is suspended the host gets silence. Without the clear it
                // would hear the input that was copied into the output buffers above.
                if (processor->isSuspended())
                {
                    buffer.clear();
                }
                else
                {
                    FIXME("Handle bypass and deactivated states")
                    processor->processBlock(buffer, midiBuffer);
                }
            }
            else
            {
                juce::AudioBuffer<float> buffer(busses.data(), (int)totalChans,
                                                numSamplesToProcess);

                if (processor->isSuspended())
                {
                    buffer.clear();
                }
                else
                {
                    FIXME("Handle bypass and deactivated states")
                    processor->processBlock(buffer, midiBuffer);
                }
            }

            // A plugin with its own outbound events replaces the MIDI loop below. It is given n
            // because positions in midiBuffer are relative to the sub-block, while the host
            // expects them relative to the whole block.
            if (processorAsClapExtensions && processorAsClapExtensions->supportsOutboundEvents())
            {
                processorAsClapExtensions->addOutboundEventsToQueue(process->out_events, midiBuffer,
                                                                    n);
            }
            else if (processor->producesMidi())
            {
                // midiBuffer now holds whatever processBlock left in it, so a processor that does
                // not remove its input events passes them on to the host.
                for (auto meta : midiBuffer)
                {
                    auto msg = meta.getMessage();
                    auto msgSize = msg.getRawDataSize();
                    // clap_event_midi has room for three bytes, so longer messages such as sysex
                    // are skipped here. A two-byte message, for instance a program change, gets
                    // zero as its third byte.
                    if (msgSize == 2 || msgSize == 3)
                    {
                        auto evt = clap_event_midi();
                        evt.header.size = sizeof(clap_event_midi);
                        evt.header.type = (uint16_t)CLAP_EVENT_MIDI;
                        // Converts back to host time: position 10 in a sub-block that starts at
                        // 128 becomes 138.
                        evt.header.time = uint32_t(meta.samplePosition + n);
                        evt.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
                        evt.header.flags = 0;
                        evt.port_index = 0;
                        memcpy(&evt.data, msg.getRawData(), static_cast<size_t>(msgSize) * sizeof(uint8_t));
                        if (msgSize == 2) {
                          evt.data[2] = 0;
                        }
                        // The host's queue takes a copy of the event, so the local evt may go out
                        // of scope afterwards.
                        ov->try_push(ov, reinterpret_cast<const clap_event_header *>(&evt));
                    }
                }
            }

            // Without this the next sub-block, or the next process call, would receive the same
            // events again.
            if (!midiBuffer.isEmpty())
                midiBuffer.clear();

            n += numSamplesToProcess;
        }

        // process any leftover events
        while (currentEvent < numEvents)
            processEvent(numSamples);

        // Asks the host to keep calling process whatever the output contains; silence is not
        // reported through the status.
        return CLAP_PROCESS_CONTINUE;
    }

    // Used by the host to exchange parameter events outside of process. CLAP rules out running the
    // two at the same time, so the UI queue still has one reader.
    void paramsFlush(const clap_input_events *in, const clap_output_events *out) noexcept override
    {
        pushUIQueueToOutputEvents(out);

        if (processorAsClapExtensions)
        {
            if (processorAsClapExtensions->supportsDirectParamsFlush())
            {
                // A plugin with a direct flush handles the incoming events itself, but the queued
                // UI changes have already been sent above.
                processorAsClapExtensions->clap_direct_paramsFlush(in, out);
                return;
            }
        }

        uint32_t sz = in->size(in);
        for (uint32_t i = 0; i < sz; ++i)
        {
            auto ev = in->get(in, i);
            process_clap_event(ev, 0); // 0 since there is no block decomp in flush
        }
    }

    // Empties the queue that the listener callbacks fill and turns its entries into CLAP events.
    // First in, first out order keeps the start of a gesture ahead of its values and its end.
    void pushUIQueueToOutputEvents(const clap_output_events_t *ov)
    {
        auto pc = ParamChange();
        while (uiParamChangeQ.pop(pc))
        {
            if (pc.type == CLAP_EVENT_PARAM_VALUE)
            {
                auto evt = clap_event_param_value();
                // The host uses the size and type in the header to know which struct it has been
                // given, so both must match the real event.
                evt.header.size = sizeof(clap_event_param_value);
                evt.header.type = (uint16_t)CLAP_EVENT_PARAM_VALUE;
                evt.header.time = 0; // for now
                evt.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
                evt.header.flags = (uint32_t)pc.flag;
                evt.param_id = pc.id;
                evt.value = pc.newval;
                ov->try_push(ov, reinterpret_cast<const clap_event_header *>(&evt));
            }

            if (pc.type == CLAP_EVENT_PARAM_GESTURE_END ||
                pc.type == CLAP_EVENT_PARAM_GESTURE_BEGIN)
            {
                auto evt = clap_event_param_gesture();
                evt.header.size = sizeof(clap_event_param_gesture);
                evt.header.type = (uint16_t)pc.type;
                evt.header.time = 0; // for now
                evt.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
                evt.header.flags = (uint32_t)pc.flag;
                evt.param_id = pc.id;
                ov->try_push(ov, reinterpret_cast<const clap_event_header *>(&evt));
            }
        }
    }
    // Shared by process and paramsFlush. sampleOffset turns host time into buffer time: an event
    // at sample 150 in a sub-block that starts at 128 is added at position 22.
    void process_clap_event(const clap_event_header_t *event, int sampleOffset)
    {
        // The plugin gets the first say, even for events outside the core namespace, which would
        // be dropped by the next check.
        if (processorAsClapExtensions &&
            processorAsClapExtensions->supportsDirectEvent(event->space_id, event->type))
        {
            // the plugin wants to handle this event with some custom logic
            processorAsClapExtensions->handleDirectEvent(event, sampleOffset);
            return;
        }

        // Type numbers have a meaning within their own namespace, so without this check a foreign
        // event could be mistaken for a core one with the same number.
        if (event->space_id != CLAP_CORE_EVENT_SPACE_ID)
            return;

        switch (event->type)
        {
        case CLAP_EVENT_NOTE_ON:
        {
            auto noteEvent = reinterpret_cast<const clap_event_note *>(event);

            // CLAP channels run from 0 to 15 and JUCE's from 1 to 16, hence the + 1. Velocity runs
            // from 0 to 1 on both sides, and the cast selects the float overload rather than the
            // one that takes a 0 to 127 byte.
            midiBuffer.addEvent(juce::MidiMessage::noteOn(noteEvent->channel + 1, noteEvent->key,
                                                          (float)noteEvent->velocity),
                                (int)noteEvent->header.time - sampleOffset);
        }
        break;
        case CLAP_EVENT_NOTE_OFF:
        {
            auto noteEvent = reinterpret_cast<const clap_event_note *>(event);
            midiBuffer.addEvent(juce::MidiMessage::noteOff(noteEvent->channel + 1, noteEvent->key,
                                                           (float)noteEvent->velocity),
                                (int)noteEvent->header.time - sampleOffset);
        }
        break;
        case CLAP_EVENT_MIDI:
        {
            auto midiEvent = reinterpret_cast<const clap_event_midi *>(event);
            // Raw MIDI already carries the channel in its status byte, so no channel shift is
            // needed here.
            midiBuffer.addEvent(juce::MidiMessage(midiEvent->data[0], midiEvent->data[1],
                                                  midiEvent->data[2], midiEvent->header.time),
                                (int)midiEvent->header.time - sampleOffset);
        }
        break;
        case CLAP_EVENT_MIDI_SYSEX:
        {
            auto midiSysexEvent = reinterpret_cast<const clap_event_midi_sysex *>(event);
            // MidiMessage copies the bytes, so the host's sysex buffer need not outlive this call.
            midiBuffer.addEvent(juce::MidiMessage(midiSysexEvent->buffer, (int)midiSysexEvent->size,
                                                  midiSysexEvent->header.time),
                                (int)midiSysexEvent->header.time - sampleOffset);
        }
        break;
        case CLAP_EVENT_TRANSPORT:
        {
            // handle this case
        }
        break;
        case CLAP_EVENT_PARAM_VALUE:
        {
            auto paramEvent = reinterpret_cast<const clap_event_param_value *>(event);
            handleParameterChangeEvent(paramEvent);
        }
        break;
        case CLAP_EVENT_PARAM_MOD:
        {
            auto paramModEvent = reinterpret_cast<const clap_event_param_mod *>(event);
            // Same scheme as in handleParameterChangeEvent: the cookie first, an id lookup if it
            // is null, and an unknown id ends the call.
            auto *parameterVariant = static_cast<JUCEParameterVariant *>(paramModEvent->cookie);
            jassert(parameterVariant);
            if (!parameterVariant) // unlikely
            {
                parameterVariant = findVariantByParamId(paramModEvent->param_id);
                jassert(parameterVariant);
                if (!parameterVariant)
                    return;
            }

            // Modulation is passed to the parameter's CLAP interface and not through setValue, so
            // this code leaves the base value and its listeners alone.
            if (auto *modulatableParam = parameterVariant->clapExtParameter)
            {
                // CLAP uses -1 when no particular note is meant, so a note_id of 7 takes the
                // polyphonic route and -1 the monophonic one.
                if (paramModEvent->note_id >= 0)
                {
                    if (!modulatableParam->supportsPolyphonicModulation())
                    {
                        // The host is misbehaving! The host should know that this parameter does
                        // not support polyphonic modulation, and should not have sent this event.
                        jassertfalse;
                        return;
                    }

                    modulatableParam->applyPolyphonicModulation(
                        paramModEvent->note_id, paramModEvent->port_index, paramModEvent->channel,
                        paramModEvent->key, paramModEvent->amount);
                }
                else
                {
                    if (!modulatableParam->supportsMonophonicModulation())
                    {
                        // The host is misbehaving! The host should know that this parameter does
                        // not support monophonic modulation, and should not have sent this event.
                        jassertfalse;
                        return;
                    }

                    modulatableParam->applyMonophonicModulation(paramModEvent->amount);
                }
            }
            else
            {
                // The host sent a parameter modulation event for a parameter that doesn't implement
                // clap_juce_parameter_capablities? Something must have gone wrong!
                jassertfalse;
            }
        }
        break;
        case CLAP_EVENT_NOTE_END:
        {
            // Why do you send me this, Alex?
        }
        break;
        default:
        {
            DBG("Unknown CLAP Event type " << (int)event->type);
            // In theory I should never get this.
            // jassertfalse
        }
        break;
        }
    }

    // START GUI CODE
    bool implementsGui() const noexcept override { return processor->hasEditor(); }
    // The editor can be embedded in a window of the host but not float on its own; guiCreate
    // refuses a floating window as well.
    bool guiIsApiSupported(const char *api, bool isFloating) noexcept override
    {
        if (isFloating)
            return false;

        if (strcmp(api, CLAP_WINDOW_API_WIN32) == 0 || strcmp(api, CLAP_WINDOW_API_COCOA) == 0 ||
            strcmp(api, CLAP_WINDOW_API_X11) == 0)
            return true;

        return false;
    }

    // Sits between the host's window and the plugin's editor and keeps their sizes in step.
    // Changes travel both ways: resized passes a host change down to the editor, and
    // childBoundsChanged passes an editor change up to the host. The flags resizingParent and
    // resizingChild mark a change in progress, so that it does not bounce back.
    struct EditorWrapperComponent : Component
    {
        using HostType = clap::helpers::HostProxy<
            clap::helpers::MisbehaviourHandler::CLAP_MISBEHAVIOUR_HANDLER_LEVEL,
            clap::helpers::CheckingLevel::CLAP_CHECKING_LEVEL>;
        EditorWrapperComponent(HostType &_host, ClapJuceWrapper &_clapWrapper)
            : host(_host), clapWrapper(_clapWrapper)
        {
            setOpaque(true);
            setBroughtToFrontOnMouseClick(true);
        }

        ~EditorWrapperComponent() override
        {
            if (editor != nullptr)
            {
                // Open menus may refer to the editor, so they are closed first. The processor is
                // then told to drop its pointer to the editor, which must happen before the
                // unique_ptr deletes it after this body.
                juce::PopupMenu::dismissAllActiveMenus();
                editor->processor.editorBeingDeleted(editor.get());
            }
        }

        void createEditor(juce::AudioProcessor &plugin)
        {
            // Ownership of the editor passes to this component, while the processor keeps a plain
            // pointer to it until editorBeingDeleted is called in the destructor.
            editor.reset(plugin.createEditorIfNeeded());

            if (editor != nullptr)
            {
#if JUCE_VERSION >= 0x060008
                // The editor is handed a raw pointer below, so the context is stored in a member
                // to keep it alive alongside the editor.
                editorHostContext =
                    std::make_unique<EditorHostContext>(host, clapWrapper.clapIDByParamPtr);
                editor->setHostContext(editorHostContext.get());
#endif
#if !JUCE_MAC
                editor->setScaleFactor(clapWrapper.guiScaleFactor);
#endif

                addAndMakeVisible(editor.get());
                editor->setTopLeftPosition(0, 0);

                // The wrapper takes its first size from the editor. resizingParent is set around
                // setBounds so that resized does not push this same size back down.
                lastBounds = getSizeToContainChild();

                {
                    const juce::ScopedValueSetter<bool> resizingParentSetter{resizingParent, true};
                    setBounds(lastBounds);
                }
            }
            else
            {
                // if hasEditor() returns true then createEditorIfNeeded has to return a valid
                // editor
                jassertfalse;
            }
        }

        // Gives the editor's area in this component's coordinates, so a scale transform on the
        // editor is included: an editor of 400 by 300 with a transform of 1.5 yields 600 by 450.
        // Without an editor the result is empty.
        juce::Rectangle<int> getSizeToContainChild()
        {
            if (editor != nullptr)
                return getLocalArea(editor.get(), editor->getLocalBounds());

            return {};
        }

        // Scales from the editor's own units to the host's: 400 by 300 at a scale of 1.5 becomes
        // 600 by 450. A scale that is practically 1 leaves the numbers untouched and avoids
        // rounding.
        juce::Rectangle<int> convertToHostBounds(juce::Rectangle<int> pluginRect)
        {
            const auto desktopScale = clapWrapper.guiScaleFactor;
            if (juce::isWithin(desktopScale, 1.0f, 1.0e-3f))
                return pluginRect;

            return {juce::roundToInt((float)pluginRect.getX() * desktopScale),
                    juce::roundToInt((float)pluginRect.getY() * desktopScale),
                    juce::roundToInt((float)pluginRect.getWidth() * desktopScale),
                    juce::roundToInt((float)pluginRect.getHeight() * desktopScale)};
        }

        // Used when the change starts on the plugin side. The host is asked for the new size
        // first, and then this component takes that size itself.
        void resizeHostWindow()
        {
            if (editor != nullptr)
            {
                auto editorBounds = getSizeToContainChild().withPosition(0, 0);
                {
                    // A host may answer the request by calling guiSetSize before it returns. With
                    // resizingParent set, resized then leaves the editor alone.
                    const juce::ScopedValueSetter<bool> resizingParentSetter(resizingParent, true);
                    host.guiRequestResize((uint32_t)editorBounds.getWidth(),
                                          (uint32_t)editorBounds.getHeight());
                }

                // This is outside the guarded scope, so if the size changes here, resized does its
                // full work: it fits the editor and updates lastBounds.
                setBounds(editorBounds.withPosition(0, 0));
            }
        }

        void setEditorScaleFactor(float scale)
        {
            if (editor != nullptr)
            {
                // Taken before the new scale is set, because the conversion undoes the scale in
                // force. A wrapper 600 wide at 1.5 gives an editor width of 400, which then shows
                // as 800 at a scale of 2.
                auto prevEditorBounds = editor->getLocalArea(this, lastBounds);

                {
                    // Both the new scale and the new bounds alter the child, and
                    // childBoundsChanged would otherwise react to the steps in between. The host
                    // is asked just once, below, when both are done.
                    const juce::ScopedValueSetter<bool> resizingChildSetter{resizingChild, true};

                    editor->setScaleFactor(scale);
                    editor->setBounds(prevEditorBounds.withPosition(0, 0));
                }

                lastBounds = getSizeToContainChild();

                resizeHostWindow();
                repaint();
            }
        }

        void paint(juce::Graphics &g) override { g.fillAll(juce::Colours::red); }
        void resized() override
        {
            if (editor != nullptr)
            {
                if (!resizingParent)
                {
                    // The host has changed the size, so the editor gets the wrapper's area
                    // converted to its own coordinates: a width of 600 at a scale of 1.5 becomes
                    // 400.
                    auto newBounds = getLocalBounds();

                    {
                        const juce::ScopedValueSetter<bool> resizingChildSetter{resizingChild,
                                                                                true};
                        editor->setBounds(editor->getLocalArea(this, newBounds).withPosition(0, 0));
                    }

                    // Remembered so that childBoundsChanged can tell a new size from one that is
                    // already in step.
                    lastBounds = newBounds;
                }
            }
        }

        void childBoundsChanged(Component *) override
        {
            // The change was started by resized or setEditorScaleFactor, which deal with the
            // wrapper's size themselves.
            if (resizingChild)
                return;

            auto newBounds = getSizeToContainChild();

            if (newBounds != lastBounds)
            {
                resizeHostWindow();

                repaint();

                lastBounds = newBounds;
            }
        }

        HostType &host;
        ClapJuceWrapper &clapWrapper;
        std::unique_ptr<juce::AudioProcessorEditor> editor;
#if JUCE_VERSION >= 0x060008
        std::unique_ptr<juce::AudioProcessorEditorHostContext> editorHostContext;
#endif

      private:
        juce::Rectangle<int> lastBounds;
        bool resizingChild = false, resizingParent = false;
#if JUCE_WINDOWS && JUCE_VERSION >= 0x070006
        juce::detail::WindowsHooks hooks;
#endif
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditorWrapperComponent)
    };
    // Created by guiCreate and reset by guiDestroy. Most callers check it for null, but the attach
    // functions use it directly, so guiCreate has to come before guiSetParent.
    std::unique_ptr<EditorWrapperComponent> editorWrapper;

    bool guiParentAttached{false};
    // Kept here rather than in the editor wrapper, because the host can set the scale before
    // guiCreate has made one.
    float guiScaleFactor = 1.0f;
    bool guiCreate(const char *api, bool isFloating) noexcept override
    {
        juce::ignoreUnused(api);

        // Should never happen
        if (isFloating)
            return false;

        const juce::MessageManagerLock mmLock;

        // The wrapper is made first so that createEditor has a parent to add the editor to. If the
        // processor supplies no editor, the result is false even though the wrapper now exists.
        if (editorWrapper == nullptr)
            editorWrapper = std::make_unique<EditorWrapperComponent>(_host, *this);

        editorWrapper->createEditor(*processor);
        return editorWrapper->editor != nullptr;
    }

    void guiDestroy() noexcept override
    {
        if (editorWrapper)
        {
            juce::PopupMenu::dismissAllActiveMenus();
            editorWrapper.reset(nullptr);
        }
        // Cleared so that guiShow on a later editor reports false until that editor has been given
        // a parent.
        guiParentAttached = false;
    }

    bool guiSetParent(const clap_window *window) noexcept override
    {
        guiParentAttached = true;
#if JUCE_MAC
        return guiCocoaAttach(window->cocoa);
#elif JUCE_LINUX
        return guiX11Attach(nullptr, window->x11);
#elif JUCE_WINDOWS
        return guiWin32Attach(window->win32);
#else
        guiParentAttached = false;
        return false;
#endif
    }

    // Show doesn't really exist in JUCE per se. If there's an editor and its attached
    // we are good.
    bool guiShow() noexcept override
    {
#if JUCE_MAC || JUCE_LINUX || JUCE_WINDOWS
        // Nothing is made visible here, as that is part of attaching. The answer just says whether
        // an editor exists and has been given a parent.
        if (editorWrapper != nullptr && editorWrapper->editor != nullptr)
        {
            return guiParentAttached;
        }
#endif
        return false;
    }

    bool guiCanResize() const noexcept override
    {
        if (editorWrapper != nullptr && editorWrapper->editor != nullptr)
            return editorWrapper->editor->isResizable();
        // Before there is an editor its preference is unknown, so the host is told that resizing
        // is possible.
        return true;
    }

    // A scale of 150 is taken as a percentage and becomes 1.5, whereas 2 is used as it is. The
    // value is stored even without an editor, and createEditor applies it later on platforms other
    // than macOS.
    bool guiSetScale(double scale) noexcept override
    {
        if (scale > 50)
        {
            // this is almost definitely a units error
            scale *= 0.01;
        }
        guiScaleFactor = static_cast<float>(scale);

        if (editorWrapper != nullptr)
        {
            editorWrapper->setEditorScaleFactor(guiScaleFactor);
            return true;
        }

        return true;
    }

    /*
     * guiAdjustSize is called before guiSetSize and given the option to
     * reset the size the host hands to the subsequent setSize. This is a
     * relatively naive and unsatisfactory initial implementation.
     */
    bool guiAdjustSize(uint32_t *w, uint32_t *h) noexcept override
    {
        if (editorWrapper == nullptr || editorWrapper->editor == nullptr)
            return false;

        if (!editorWrapper->editor->isResizable())
            return false;

        auto cst = editorWrapper->editor->getConstrainer();

        if (!cst)
            return true; // we have no constraints. Whatever is fine!

        // The constrainer works in the editor's own units while w and h are in the host's, so the
        // limits are converted first: a minimum width of 400 at a scale of 1.5 is 600 for the
        // host.
        const auto minBounds =
            editorWrapper->convertToHostBounds({cst->getMinimumWidth(), cst->getMinimumHeight()});
        const auto maxBounds =
            editorWrapper->convertToHostBounds({cst->getMaximumWidth(), cst->getMaximumHeight()});
        auto minW = (uint32_t)minBounds.getWidth();
        auto maxW = (uint32_t)maxBounds.getWidth();
        auto minH = (uint32_t)minBounds.getHeight();
        auto maxH = (uint32_t)maxBounds.getHeight();

        // There is no std::clamp in c++14
        auto width = juce::jlimit(minW, maxW, *w);
        auto height = juce::jlimit(minH, maxH, *h);

        // 0 means that no ratio is fixed. Otherwise the height decides: with a ratio of 1.5, a
        // height of 400 gives a width of 600, whatever width the host asked for.
        auto aspectRatio = (float)cst->getFixedAspectRatio();

        if (aspectRatio > 0.0f)
        {
            /*
             * This is obviously an unsatisfactory algorithm, but we wanted to have
             * something at least workable here.
             *
             * The problem with other algorithms I tried is that this function gets
             * called by BWS for sub-single pixel motions on macOS, so it is hard to make
             * a version which is *stable* (namely adjust(w,h); cw=w;ch=h; adjust(cw,ch);
             * cw == w; ch == h) that deals with directions. I tried all sorts of stuff
             * and then ran into vacation.
             *
             * So for now here's this approach. See the discussion in CJE PR #67
             * and interop-tracker issue #30.
             */
            width = (uint32_t)std::round(aspectRatio * (float)height);
        }

        *w = width;
        *h = height;

        return true;
    }

    bool guiSetSize(uint32_t width, uint32_t height) noexcept override
    {
        //        std::cout << "GUI SET SIZE " << width << " " << height << std::endl;
        if (editorWrapper == nullptr || editorWrapper->editor == nullptr)
            return false;

        if (!editorWrapper->editor->isResizable())
            return false;

        const auto b = juce::Rectangle{(int)width, (int)height};
        // Setting the wrapper's size triggers resized, which in turn fits the editor. The editor
        // is not sized directly, so its scale is taken care of there.
        editorWrapper->setSize(b.getWidth(), b.getHeight());
        return true;
    }

    bool guiGetSize(uint32_t *width, uint32_t *height) noexcept override
    {
        const juce::MessageManagerLock mmLock;
        if (editorWrapper != nullptr && editorWrapper->editor != nullptr)
        {
            // The wrapper's size is reported and not the editor's, since it already includes the
            // scale.
            const auto b = editorWrapper->getBounds();
            *width = (uint32_t)b.getWidth();
            *height = (uint32_t)b.getHeight();
            return true;
        }
        else
        {
            *width = 1000;
            *height = 800;
        }
        return false;
    }
    // END GUI CODE

  protected:
    // Guards chunkMemory, which stateSave and stateLoad share as their work buffer.
    juce::CriticalSection stateInformationLock;
    juce::MemoryBlock chunkMemory;

  public:
    bool implementsState() const noexcept override { return true; }
    bool stateSave(const clap_ostream *stream) noexcept override
    {
        if (processor == nullptr)
            return false;

        juce::ScopedLock lock(stateInformationLock);
        chunkMemory.reset();

        processor->getStateInformation(chunkMemory);

        auto dat = (uint8_t *)chunkMemory.getData();
        auto sz = chunkMemory.getSize();
        auto sofar = 0U;
        // A stream may take fewer bytes than it is offered, so the loop goes on from where the
        // last write ended. For 10000 bytes and a stream that takes 4096 at a time, the writes are
        // 4096, 4096 and 1808.
        while (sofar < sz)
        {
            auto written = stream->write(stream, dat, (uint32_t)(sz - sofar));
            if (written < 0)
            {
                return false;
            }
            dat += written;
            sofar += (uint32_t)written;
        }
        return sz == sofar;
    }
    bool stateLoad(const clap_istream *stream) noexcept override
    {
        if (processor == nullptr)
            return false;

        juce::ScopedLock lock(stateInformationLock);
        chunkMemory.reset();

        // Read the stream blockwise until completeion or error
        constexpr int32_t blockSize{4096};
        char block[blockSize];
        // A positive value is a byte count, 0 is the end of the stream and a negative value an
        // error, so the type has to be signed. It is declared outside the loop because the error
        // check needs the last result.
        int64_t rd;
        try
        {
            // Each read overwrites block, and just the rd bytes received are appended, so a short
            // read does not bring in stale bytes from the one before.
            while ((rd = stream->read(stream, block, blockSize)) > 0)
                chunkMemory.append(block, (size_t)rd);

            // A stream which ends with < 0 has an IO error
            if (rd < 0)
            {
                return false;
            }
        }
        catch (std::bad_alloc &)
        {
            // it is unlikely to be that useful to return false if you can't
            // incrementally allocate a 4096 sized block. But try anyway.
            return false;
        }

        // On newer JUCE versions we can use chunkMemory.isEmpty(), but older JUCE didn't have that
        if (chunkMemory.getSize() == 0)
            return false;

        // JUCE has no way to report an unstream error; setStateInformation is void
        // So we just have to assume it works.
        processor->setStateInformation(chunkMemory.getData(), (int)chunkMemory.getSize());
        // The processor has been given the data, so the memory is released now rather than held
        // until the next save or load.
        chunkMemory.reset();
        return true;
    }

  public:
#if JUCE_MAC
    // nsView is the host's view that the wrapper component becomes a child of. From JUCE 7.0.6 on
    // the attach helper also wants desktop flags, which are derived from the editor, so the editor
    // has to exist by then.
    bool guiCocoaAttach(void *nsView) noexcept
    {
#if JUCE_VERSION < 0x070006
        juce::initialiseMacVST();
        auto hostWindow = juce::attachComponentToWindowRefVST(editorWrapper.get(), nsView, true);
#else
        const auto desktopFlags =
            juce::detail::PluginUtilities::getDesktopFlags(editorWrapper->editor.get());
        auto hostWindow = juce::detail::VSTWindowUtilities::attachComponentToWindowRefVST(
            editorWrapper.get(), desktopFlags, nsView);
#endif
        juce::ignoreUnused(hostWindow);
        return true;
    }
#endif

#if JUCE_LINUX
    bool guiX11Attach(const char *displayName, unsigned long window) noexcept
    {
        juce::ignoreUnused(displayName);
        const juce::MessageManagerLock mmLock;
        // The component stays hidden while addToDesktop creates its window and xReparentWindow
        // moves that window to position 0, 0 inside the host's. It is shown once it is in place.
        editorWrapper->setVisible(false);
        editorWrapper->addToDesktop(0, (void *)window);
        auto *display = juce::XWindowSystem::getInstance()->getDisplay();
        juce::X11Symbols::getInstance()->xReparentWindow(
            display, (Window)editorWrapper->getWindowHandle(), window, 0, 0);
        editorWrapper->setVisible(true);
        return true;
    }
#endif

#if JUCE_WINDOWS
    bool guiWin32Attach(clap_hwnd window) const noexcept
    {
        // Positioned and attached to the host window while hidden, so that it first appears in its
        // final place.
        editorWrapper->setVisible(false);
        editorWrapper->setTopLeftPosition(0, 0);
        editorWrapper->addToDesktop(0, (void *)window);
        editorWrapper->setVisible(true);
        return true;
    }
#endif

  private:
    // One plugin-side change on its way to the host. type is a CLAP event type and flag goes into
    // the flags of the event header; newval is sent for value events alone.
    struct ParamChange
    {
        int type;
        int flag;
        uint32_t id;
        float newval{0};
    };
    // Has 4096 * 16 = 65536 slots, of which 65535 can be in use. The parameter listener callbacks
    // write to it and pushUIQueueToOutputEvents reads from it.
    PushPopQ<ParamChange, 4096 * 16> uiParamChangeQ;

    struct ParamListenerCall
    {
        juce::AudioProcessorParameter *parameter = nullptr;
        float newValue = 0.0f;
    };
    PushPopQ<ParamListenerCall, 4096 * 16> audioThreadParamListenerQ;

    /*
     * Various maps for ID lookups
     */
    // clap_id to param *
    std::unordered_map<clap_id, JUCEParameterVariant> paramPtrByClapID;
    // param * to clap_id
    std::unordered_map<const juce::AudioProcessorParameter *, clap_id> clapIDByParamPtr;
    // Every id we have issued
    std::unordered_set<clap_id> allClapIDs;

    // Besides the processor's own parameters this can hold the wrapped legacy ones. The maps above
    // store raw pointers to them, so updating it again after the constructor has filled the maps
    // could leave those pointers dangling.
    juce::LegacyAudioParametersWrapper juceParameters;

    const clap_event_transport *transportInfo{nullptr};
    bool hasTransportInfo{false};

    // One cached name in CLAP numbering, with keys from 0 to 127 and channels from 0 to 15.
    // noteNameCount fills the list and noteNameGet reads it by index.
    struct NoteNameInfo
    {
        juce::String name{};
        int16_t key = -1;
        int16_t channel = -1;
    };
    std::vector<NoteNameInfo> noteNameInfoCached{};
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
JUCE_END_IGNORE_WARNINGS_MSVC

const char *features[] = {CLAP_FEATURES, nullptr};
// The values have to follow the field order of clap_plugin_descriptor. They come from build-time
// macros, and the feature list ends with a null pointer so that a host can find its end.
clap_plugin_descriptor ClapJuceWrapper::desc = {CLAP_VERSION,
                                                CLAP_ID,
                                                JucePlugin_Name,
                                                JucePlugin_Manufacturer,
                                                JucePlugin_ManufacturerWebsite,
                                                CLAP_MANUAL_URL,
                                                CLAP_SUPPORT_URL,
                                                JucePlugin_VersionString,
                                                JucePlugin_Desc,
                                                features};

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wredundant-decls")
juce::AudioProcessor *JUCE_CALLTYPE createPluginFilter();
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace ClapAdapter
{
// There is no library-wide setup to do, since each plugin instance initialises JUCE for itself
// through libraryInitializer.
static bool clap_init(const char *) { return true; }

static void clap_deinit(void) {}

static uint32_t clap_get_plugin_count(const struct clap_plugin_factory *) { return 1; }

static const clap_plugin_descriptor *clap_get_plugin_descriptor(const struct clap_plugin_factory *,
                                                                uint32_t)
{
    return &ClapJuceWrapper::desc;
}

const clap_plugin *clap_create_plugin(const struct clap_plugin_factory *, const clap_host *host,
                                      const char *plugin_id)
{
    // JUCE has to be running before the processor is constructed. This local keeps it up until the
    // wrapper's own libraryInitializer has taken over.
    juce::ScopedJuceInitialiser_GUI libraryInitialiser;

    if (strcmp(plugin_id, ClapJuceWrapper::desc.id))
    {
        std::cout << "Warning: CLAP asked for plugin_id '" << plugin_id
                  << "' and JuceCLAPWrapper ID is '" << ClapJuceWrapper::desc.id << "'"
                  << std::endl;
        return nullptr;
    }
    // These statics are read while the processor is being constructed; clap_properties, for one,
    // copies building_clap into is_clap. They must be set before createPluginFilter. building_clap
    // and clapHostStatic are put back afterwards, so a processor made elsewhere does not count as
    // a CLAP instance.
    clap_juce_extensions::clap_properties::building_clap = true;
    clap_juce_extensions::clap_properties::clap_version_major = CLAP_VERSION_MAJOR;
    clap_juce_extensions::clap_properties::clap_version_minor = CLAP_VERSION_MINOR;
    clap_juce_extensions::clap_properties::clap_version_revision = CLAP_VERSION_REVISION;
    clap_juce_extensions::clap_juce_audio_processor_capabilities::clapHostStatic = host;
    auto *const pluginInstance = ::createPluginFilter();
    clap_juce_extensions::clap_properties::building_clap = false;
    clap_juce_extensions::clap_juce_audio_processor_capabilities::clapHostStatic = nullptr;
    // The wrapper takes ownership of the processor. The wrapper itself is deleted by its base
    // class when the host destroys the plugin, so no pointer to it is kept here.
    auto *wrapper = new ClapJuceWrapper(host, pluginInstance);
    return wrapper->clapPlugin();
}

static const struct clap_plugin_factory juce_clap_plugin_factory = {
    ClapAdapter::clap_get_plugin_count,
    ClapAdapter::clap_get_plugin_descriptor,
    ClapAdapter::clap_create_plugin,
};

static const void *clap_get_factory(const char *factory_id)
{
    if (strcmp(factory_id, CLAP_PLUGIN_FACTORY_ID) == 0)
    {
        return &juce_clap_plugin_factory;
    }

#if CLAP_SUPPORTS_CUSTOM_FACTORY
    // Ids other than the plugin factory's go to the project's own function, and its answer is
    // returned to the host unchanged.
    return ::clapJuceExtensionCustomFactory(factory_id);
#endif

    return nullptr;
}

} // namespace ClapAdapter

// C linkage keeps the name clap_entry unmangled, which is the symbol a host looks up in the loaded
// library. From there it reaches the factory through clap_get_factory and the plugin through
// clap_create_plugin.
extern "C"
{
#if JUCE_LINUX
#pragma GCC diagnostic ignored "-Wattributes"
#endif

#if JUCE_MINGW
    // A const variable at this scope has internal linkage in C++ unless it is declared extern, and
    // an internal symbol cannot be exported from the library.
    extern
#endif
        const CLAP_EXPORT struct clap_plugin_entry clap_entry = {
            CLAP_VERSION, ClapAdapter::clap_init, ClapAdapter::clap_deinit,
            ClapAdapter::clap_get_factory};
}
