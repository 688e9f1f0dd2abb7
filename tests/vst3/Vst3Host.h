#pragma once

// A VST3 host of the tests' own, on the VST3 API and the SDK's hosting classes: it loads the
// built module as any host does (the SDK's module loader, then its factory), makes each
// instance's component and controller and connects them as the plug-in declares (one object, or
// two joined through connection proxies), drives processing with ProcessData, parameter changes
// and event lists, moves states through IBStream, opens the editor through IPlugView in a window
// of the host's own, and records every call the plug-in makes on the host's IComponentHandler,
// so that a test sees what a host sees. It shares no code with the plug-in.

#include "Vst3Sdk.h"
#include "support/GestureSteps.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace QuillaneVst3
{
    using namespace Steinberg;
    using namespace Steinberg::Vst;

    /** The built module, loaded once for the test program: the bundle just built, or the one
        QUILLANE_VST3_BUNDLE names (such as a copy unpacked from the package). */
    class Module
    {
    public:
        static const Module& built();

        /** Where it was loaded from, and why it was not, if it was not. */
        std::string path, error;

        VST3::Hosting::Module::Ptr module;
        std::optional<VST3::Hosting::ClassInfo> effect;   // its one audio-module class
        std::vector<VST3::Hosting::ClassInfo> classes;

    private:
        explicit Module (const std::string& bundlePath);
    };

    //==============================================================================
    /** One call the plug-in made on its host's IComponentHandler. */
    struct HandlerCall
    {
        enum class Kind { beginEdit, performEdit, endEdit, restartComponent, setDirty, requestOpenEditor, startGroupEdit, finishGroupEdit };

        Kind kind;
        ParamID id = 0;
        ParamValue value = 0.0;
        int32 flags = 0;   // restartComponent's flags, setDirty's state

        bool operator== (const HandlerCall& other) const
        {
            return kind == other.kind && id == other.id && value == other.value && flags == other.flags;
        }
    };

    std::ostream& operator<< (std::ostream& out, const HandlerCall& call);

    /** The host's IComponentHandler of one instance: it records every call, from any thread,
        and apart those that came from a thread other than the host's UI thread (the one that
        made the instance), where a VST3 host takes none. */
    class ComponentHandler : public U::Implements<U::Directly<IComponentHandler, IComponentHandler2>>
    {
    public:
        tresult PLUGIN_API beginEdit (ParamID id) override { return record ({ HandlerCall::Kind::beginEdit, id }); }
        tresult PLUGIN_API performEdit (ParamID id, ParamValue value) override { return record ({ HandlerCall::Kind::performEdit, id, value }); }
        tresult PLUGIN_API endEdit (ParamID id) override { return record ({ HandlerCall::Kind::endEdit, id }); }
        tresult PLUGIN_API restartComponent (int32 flags) override { return record ({ HandlerCall::Kind::restartComponent, 0, 0.0, flags }); }
        tresult PLUGIN_API setDirty (TBool state) override { return record ({ HandlerCall::Kind::setDirty, 0, 0.0, state }); }
        tresult PLUGIN_API requestOpenEditor (FIDString) override { return record ({ HandlerCall::Kind::requestOpenEditor }); }
        tresult PLUGIN_API startGroupEdit() override { return record ({ HandlerCall::Kind::startGroupEdit }); }
        tresult PLUGIN_API finishGroupEdit() override { return record ({ HandlerCall::Kind::finishGroupEdit }); }

        /** Every call so far, in order. */
        std::vector<HandlerCall> calls() const;
        void clear();

        /** The value of the last performEdit of a parameter, if it had one. */
        std::optional<ParamValue> lastPerformed (ParamID id) const;

        /** The gestures and values of one parameter, in order (see GestureSteps). */
        std::vector<GestureSteps::Step> gestureSteps (ParamID id) const;

        /** Every call that came from a thread other than the host's UI thread. */
        std::vector<HandlerCall> callsOffHostThread() const;

    private:
        tresult record (HandlerCall call);

        const std::thread::id hostThread = std::this_thread::get_id();
        mutable std::mutex lock;
        std::vector<HandlerCall> recorded, offHostThread;
    };

    //==============================================================================
    /** Where the host offers the plug-in its run loop on Linux. Every host gives it to an open
        window through IPlugFrame; some also offer it in their context, where a plug-in can take
        it with no window open: in the one they give the factory (IPluginFactory3::
        setHostContext), as VST3 asks, and in the one they give each instance's initialize
        (Ardour 8.7, JUCE 8.0.2 and the hosts built on it), or in the factory's alone (the VST3
        SDK's editor host), or in the instance's alone. Instances made from here on see the
        choice; the default is windows only. Nothing changes on Windows. */
    enum class RunLoopOffer { windowsOnly, windowsAndEveryContext, windowsAndFactoryContext, windowsAndInstanceContext };
    void offerRunLoop (RunLoopOffer);

    /** The offer as a test's name says it. */
    std::string nameOf (RunLoopOffer);

    /** How many file descriptors and timers the plug-in has registered with the host's run loop
        (none on Windows). */
    std::size_t runLoopRegistrations();

    /** An offer of the run loop for as long as this lives, made before a test's instances and
        undone after them, when it checks that the plug-in let go of every registration. */
    class RunLoopOffered
    {
    public:
        explicit RunLoopOffered (RunLoopOffer offer) { offerRunLoop (offer); }
        ~RunLoopOffered();

        RunLoopOffered (const RunLoopOffered&) = delete;
        RunLoopOffered& operator= (const RunLoopOffered&) = delete;
    };

    //==============================================================================
    /** Runs the host's main loop for a while, as a host's UI thread does between its other
        work: on Linux the file descriptors and timers the plug-in registered with the host's
        run loop (IRunLoop), on Windows the thread's window messages. */
    void pump (std::chrono::milliseconds duration);

    /** Pumps until the condition holds, for at most the given time; whether it held. */
    template <typename Condition>
    bool pumpUntil (Condition&& condition, std::chrono::milliseconds limit = std::chrono::milliseconds (10000))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pump (std::chrono::milliseconds (10));
        }
        return true;
    }

    //==============================================================================
    /** A parameter as the controller describes it. */
    struct Parameter
    {
        ParamID id;
        std::string title, units;
        int32 stepCount, flags;
        ParamValue defaultNormalizedValue;
    };

    /** A change of a parameter at a sample of the next block, as automation sends it. */
    struct Change
    {
        ParamID id;
        ParamValue value;
        int32 sampleOffset = 0;
    };

    /** One instance, made and connected as a host makes it; terminated with the object. */
    class Instance
    {
    public:
        Instance();
        ~Instance();

        Instance (const Instance&) = delete;
        Instance& operator= (const Instance&) = delete;

        /** Made, initialised, connected and handed its handler. */
        bool isValid() const { return component != nullptr && processor != nullptr && controller != nullptr; }

        /** Whether the component is its own controller (one object), as the plug-in declared. */
        bool isSingleComponent() const { return singleComponent; }

        //==============================================================================
        const std::vector<Parameter>& parameters() const { return parameterList; }

        /** The id of the parameter with this title; a test failure and kNoParamId if none. */
        ParamID idOf (const std::string& title) const;

        /** The controller's normalised value of a parameter. */
        ParamValue normalised (const std::string& title) const;

        /** The controller's text for a normalised value, and its value for a text. */
        std::string text (ParamID id, ParamValue normalisedValue) const;
        std::optional<ParamValue> valueForText (ParamID id, const std::string& text) const;

        /** A value set by the host, as automation plays it: the controller hears it at once (on
            the calling thread, which must be the UI thread), the processor with the next block. */
        void set (const std::string& title, ParamValue normalisedValue);

        //==============================================================================
        /** Asks for a bus arrangement (inactive only; kEmpty switches a bus off); whether the
            plug-in took it as asked. */
        bool arrange (SpeakerArrangement input, SpeakerArrangement output);

        /** Sets up processing at this rate and block size, and activates and starts it. */
        bool activate (double sampleRate, int32 maxBlock);
        void deactivate();
        bool isActive() const { return active; }

        /** One block: the host's pending values and these changes, then the audio. The output may
            be the input (in place). */
        tresult process (const float* const* input, float* const* output, int32 numSamples, const std::vector<Change>& changes = {});

        /** One block in place on two channels. */
        tresult processInPlace (float* left, float* right, int32 numSamples, const std::vector<Change>& changes = {});

        //==============================================================================
        /** What a host saves of the instance: the component's stream and the controller's. */
        struct State
        {
            std::vector<char> component, controller;
        };

        State save() const;

        /** Restores a saved state as a host does: the component's stream into the component and
            again into the controller (setComponentState), then the controller's own. Returns
            the component's answer. UI thread only. */
        tresult restore (const State& state);

        //==============================================================================
        IPtr<IComponent> component;
        IPtr<IAudioProcessor> processor;
        IPtr<IEditController> controller;
        IPtr<ComponentHandler> handler;

    private:
        IPtr<PlugProvider> provider;
        bool singleComponent = false, active = false;
        std::vector<Parameter> parameterList;
        double sampleRate = 48000.0;
        int64 projectTime = 0;

        std::mutex pendingLock;
        std::vector<Change> pending;
    };

    /** The bytes of a component's stream. */
    std::vector<char> componentState (IComponent& component);

    /** A stream of these bytes, read from the start. */
    IPtr<IBStream> streamOf (const std::vector<char>& bytes);

    //==============================================================================
    /** The plug-in's editor, created through IPlugView and attached to a top-level window of
        the host's own (X11 on Linux, Win32 on Windows) at a place on the screen. The host
        resizes its window when the view asks (IPlugFrame), and gives its run loop on Linux. */
    class EditorWindow
    {
    public:
        EditorWindow (Instance& instance, int x, int y);
        ~EditorWindow();

        EditorWindow (const EditorWindow&) = delete;
        EditorWindow& operator= (const EditorWindow&) = delete;

        bool isOpen() const { return view != nullptr && attachedOk; }

        /** The view's size as it last reported or was given it. */
        ViewRect size() const;

        /** Where the host's window is on the screen, in pixels. */
        int x() const { return left; }
        int y() const { return top; }

        /** The host's native window (an X window id or an HWND), as a number. */
        std::uintptr_t nativeWindow() const { return window; }

        /** How many times the view asked to be resized. */
        int resizeRequests() const;

        IPtr<IPlugView> view;

    private:
        class Frame;
        void resizeHostWindow (int width, int height);

        IPtr<Frame> frame;
        std::uintptr_t window = 0;
        int left, top;
        bool attachedOk = false;
    };
}
