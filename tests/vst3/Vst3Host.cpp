#include "Vst3Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <X11/Xlib.h>
 #include <poll.h>
#endif

namespace QuillaneVst3
{
    namespace
    {
        std::atomic<RunLoopOffer> runLoopOffer { RunLoopOffer::windowsOnly };

       #if ! defined (_WIN32)
        /** The host's run loop, as the host offers it. */
        FUnknown* hostRunLoop();
       #endif

        /** The SDK's host application, which on Linux offers the host's run loop as well where
            the tests ask it to. */
        class HostContext : public HostApplication
        {
        public:
            explicit HostContext (bool forFactory) : givenToFactory (forFactory) {}

            tresult PLUGIN_API queryInterface (const TUID wanted, void** object) override
            {
               #if ! defined (_WIN32)
                if (FUnknownPrivate::iidEqual (wanted, Linux::IRunLoop::iid) && offersRunLoop())
                    return hostRunLoop()->queryInterface (wanted, object);
               #endif
                return HostApplication::queryInterface (wanted, object);
            }

        private:
            bool offersRunLoop() const
            {
                switch (runLoopOffer.load())
                {
                    case RunLoopOffer::windowsOnly:               return false;
                    case RunLoopOffer::windowsAndEveryContext:    return true;
                    case RunLoopOffer::windowsAndFactoryContext:  return givenToFactory;
                    case RunLoopOffer::windowsAndInstanceContext: return ! givenToFactory;
                }
                return false;
            }

            const bool givenToFactory;
        };

        /** The host's IHostApplication, one for the program, as the context of every instance. */
        FUnknown* hostContext()
        {
            static const IPtr<HostApplication> application = [] {
                IPtr<HostApplication> made = owned (new HostContext (false));
                PluginContextFactory::instance().setPluginContext (made);
                return made;
            }();
            return application;
        }

        /** The context the host gives the module's factory. */
        FUnknown* factoryContext()
        {
            static const IPtr<HostApplication> application = owned (new HostContext (true));
            return application;
        }
    }

    std::string nameOf (RunLoopOffer offer)
    {
        switch (offer)
        {
            case RunLoopOffer::windowsOnly:               return "OfferedToWindowsOnly";
            case RunLoopOffer::windowsAndEveryContext:    return "OfferedInEveryContextToo";
            case RunLoopOffer::windowsAndFactoryContext:  return "OfferedInTheFactorysContextToo";
            case RunLoopOffer::windowsAndInstanceContext: return "OfferedInTheInstancesContextToo";
        }
        return {};
    }

    RunLoopOffered::~RunLoopOffered()
    {
        EXPECT_EQ (runLoopRegistrations(), 0u) << "a registration with the host's run loop outlived every instance and window";
        offerRunLoop (RunLoopOffer::windowsOnly);
    }

    void offerRunLoop (RunLoopOffer offer)
    {
        runLoopOffer = offer;
        // The factory reads its context when given it, as hosts give it once.
        if (const auto& module = Module::built(); module.module != nullptr)
            module.module->getFactory().setHostContext (factoryContext());
    }

    //==============================================================================
    Module::Module (const std::string& bundlePath) : path (bundlePath)
    {
        module = VST3::Hosting::Module::create (path, error);
        if (module == nullptr)
        {
            if (error.empty())
                error = "the module did not load";
            return;
        }

        const auto& factory = module->getFactory();
        factory.setHostContext (factoryContext());
        classes = factory.classInfos();
        for (const auto& info : classes)
            if (info.category() == kVstAudioEffectClass && ! effect)
                effect = info;

        if (! effect)
            error = "the factory has no audio-module class";
    }

    const Module& Module::built()
    {
        // The module stays loaded: hosts keep a plug-in's code until they exit, and the
        // framework's own threads may still be ending then.
        static const Module& loaded = *new Module ([] {
            const auto* chosen = std::getenv ("QUILLANE_VST3_BUNDLE");
            return std::string (chosen != nullptr && *chosen != 0 ? chosen : QUILLANE_VST3_BUNDLE);
        }());
        return loaded;
    }

    //==============================================================================
    std::ostream& operator<< (std::ostream& out, const HandlerCall& call)
    {
        switch (call.kind)
        {
            case HandlerCall::Kind::beginEdit:         return out << "beginEdit (" << call.id << ")";
            case HandlerCall::Kind::performEdit:       return out << "performEdit (" << call.id << ", " << call.value << ")";
            case HandlerCall::Kind::endEdit:           return out << "endEdit (" << call.id << ")";
            case HandlerCall::Kind::restartComponent:  return out << "restartComponent (0x" << std::hex << call.flags << std::dec << ")";
            case HandlerCall::Kind::setDirty:          return out << "setDirty (" << call.flags << ")";
            case HandlerCall::Kind::requestOpenEditor: return out << "requestOpenEditor";
            case HandlerCall::Kind::startGroupEdit:    return out << "startGroupEdit";
            case HandlerCall::Kind::finishGroupEdit:   return out << "finishGroupEdit";
        }
        return out;
    }

    tresult ComponentHandler::record (HandlerCall call)
    {
        const std::lock_guard<std::mutex> hold (lock);
        recorded.push_back (call);
        if (std::this_thread::get_id() != hostThread)
            offHostThread.push_back (call);
        return kResultOk;
    }

    std::vector<HandlerCall> ComponentHandler::callsOffHostThread() const
    {
        const std::lock_guard<std::mutex> hold (lock);
        return offHostThread;
    }

    std::vector<HandlerCall> ComponentHandler::calls() const
    {
        const std::lock_guard<std::mutex> hold (lock);
        return recorded;
    }

    void ComponentHandler::clear()
    {
        const std::lock_guard<std::mutex> hold (lock);
        recorded.clear();
    }

    std::optional<ParamValue> ComponentHandler::lastPerformed (ParamID id) const
    {
        const std::lock_guard<std::mutex> hold (lock);
        for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
            if (it->kind == HandlerCall::Kind::performEdit && it->id == id)
                return it->value;
        return std::nullopt;
    }

    std::vector<GestureSteps::Step> ComponentHandler::gestureSteps (ParamID id) const
    {
        const std::lock_guard<std::mutex> hold (lock);
        std::vector<GestureSteps::Step> steps;
        for (const auto& call : recorded)
        {
            if (call.id != id)
                continue;
            if (call.kind == HandlerCall::Kind::beginEdit)
                steps.push_back (GestureSteps::Step::begin);
            else if (call.kind == HandlerCall::Kind::performEdit)
                steps.push_back (GestureSteps::Step::value);
            else if (call.kind == HandlerCall::Kind::endEdit)
                steps.push_back (GestureSteps::Step::end);
        }
        return steps;
    }

    //==============================================================================
   #if ! defined (_WIN32)
    namespace
    {
        /** The host's run loop, one for the program as a host's UI thread has one: the plug-in's
            file descriptors and timers, run by pump() on the UI thread. */
        class RunLoop : public U::Implements<U::Directly<Linux::IRunLoop>>
        {
        public:
            /** Never freed: plug-ins may keep references to it that they never release. */
            static RunLoop& instance()
            {
                static RunLoop& loop = *new RunLoop();
                return loop;
            }

            tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
            {
                if (handler == nullptr)
                    return kInvalidArgument;
                handlers.push_back ({ handler, fd });
                return kResultTrue;
            }

            tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
            {
                const auto before = handlers.size();
                handlers.erase (std::remove_if (handlers.begin(), handlers.end(), [&] (const auto& h) { return h.handler == handler; }),
                                handlers.end());
                return handlers.size() < before ? kResultTrue : kInvalidArgument;
            }

            tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
            {
                if (handler == nullptr || milliseconds == 0)
                    return kInvalidArgument;
                const std::chrono::milliseconds period ((std::int64_t) milliseconds);
                timers.push_back ({ handler, period, std::chrono::steady_clock::now() + period });
                return kResultTrue;
            }

            tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
            {
                const auto before = timers.size();
                timers.erase (std::remove_if (timers.begin(), timers.end(), [&] (const auto& t) { return t.handler == handler; }),
                              timers.end());
                return timers.size() < before ? kResultTrue : kInvalidArgument;
            }

            std::size_t registrations() const { return handlers.size() + timers.size(); }

            void pump (std::chrono::milliseconds duration)
            {
                using clock = std::chrono::steady_clock;
                const auto end = clock::now() + duration;
                do
                {
                    std::vector<pollfd> polled;
                    for (const auto& h : handlers)
                        polled.push_back ({ h.fd, POLLIN, 0 });
                    if (polled.empty())
                        std::this_thread::sleep_for (std::chrono::milliseconds (2));
                    else
                        poll (polled.data(), (nfds_t) polled.size(), 2);

                    // A callback may register or unregister others: each is called only while
                    // it is still registered.
                    for (const auto& p : polled)
                        if ((p.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                            for (const auto& h : std::vector<Handler> (handlers))
                                if (h.fd == p.fd && isRegistered (h.handler.get()))
                                    h.handler->onFDIsSet (p.fd);

                    const auto now = clock::now();
                    for (const auto& t : std::vector<Timer> (timers))
                        if (t.due <= now && isRegistered (t.handler.get()))
                        {
                            for (auto& registered : timers)
                                if (registered.handler == t.handler)
                                    registered.due = now + registered.period;
                            t.handler->onTimer();
                        }
                }
                while (clock::now() < end);
            }

        private:
            struct Handler { IPtr<Linux::IEventHandler> handler; Linux::FileDescriptor fd; };
            struct Timer { IPtr<Linux::ITimerHandler> handler; std::chrono::milliseconds period; std::chrono::steady_clock::time_point due; };

            bool isRegistered (Linux::IEventHandler* handler) const
            {
                return std::any_of (handlers.begin(), handlers.end(), [&] (const auto& h) { return h.handler == handler; });
            }

            bool isRegistered (Linux::ITimerHandler* handler) const
            {
                return std::any_of (timers.begin(), timers.end(), [&] (const auto& t) { return t.handler == handler; });
            }

            std::vector<Handler> handlers;
            std::vector<Timer> timers;
        };

        /** One connection to the X display for the host's windows, as a host has. */
        Display* hostDisplay()
        {
            static Display* const display = XOpenDisplay (nullptr);
            return display;
        }
    }

    void pump (std::chrono::milliseconds duration)
    {
        RunLoop::instance().pump (duration);
    }

    std::size_t runLoopRegistrations()
    {
        return RunLoop::instance().registrations();
    }

    namespace
    {
        FUnknown* hostRunLoop()
        {
            return &RunLoop::instance();
        }
    }
   #else
    std::size_t runLoopRegistrations()
    {
        return 0;
    }

    void pump (std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        do
        {
            MSG message;
            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }
            Sleep (2);
        }
        while (std::chrono::steady_clock::now() < end);
    }
   #endif

    //==============================================================================
    std::vector<char> componentState (IComponent& component)
    {
        const auto stream = owned (new MemoryStream());
        if (component.getState (stream) != kResultOk)
            return {};
        return std::vector<char> (stream->getData(), stream->getData() + stream->getSize());
    }

    IPtr<IBStream> streamOf (const std::vector<char>& bytes)
    {
        auto stream = owned (new MemoryStream());
        int32 written = 0;
        if (! bytes.empty())
            stream->write (const_cast<char*> (bytes.data()), (int32) bytes.size(), &written);
        stream->seek (0, IBStream::kIBSeekSet, nullptr);
        return stream;
    }

    //==============================================================================
    Instance::Instance()
    {
        const auto& module = Module::built();
        if (module.module == nullptr || ! module.effect)
        {
            ADD_FAILURE() << "the VST3 module " << module.path << " did not load: " << module.error;
            return;
        }

        hostContext();
        provider = owned (new PlugProvider (module.module->getFactory(), *module.effect, true));
        if (! provider->initialize())
        {
            ADD_FAILURE() << "the plug-in's component and controller were not made and connected";
            return;
        }

        component = provider->getComponentPtr();
        controller = provider->getControllerPtr();
        processor = U::cast<IAudioProcessor> (component);
        if (! isValid())
            return;

        singleComponent = U::cast<IEditController> (component) != nullptr;
        handler = owned (new ComponentHandler());
        controller->setComponentHandler (handler);

        // The controller starts from the component's state, as a host hands it over.
        if (! singleComponent)
            controller->setComponentState (streamOf (componentState (*component)));

        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            ParameterInfo info {};
            if (controller->getParameterInfo (i, info) == kResultOk)
                parameterList.push_back ({ info.id, Steinberg::Vst::StringConvert::convert (info.title), Steinberg::Vst::StringConvert::convert (info.units),
                                           info.stepCount, info.flags, info.defaultNormalizedValue });
        }
    }

    Instance::~Instance()
    {
        if (active)
            deactivate();
        if (controller != nullptr)
            controller->setComponentHandler (nullptr);
        processor = nullptr;
        component = nullptr;
        controller = nullptr;
        provider = nullptr;   // terminates controller and component, disconnecting them first

        if (handler != nullptr)
            for (const auto& call : handler->callsOffHostThread())
                ADD_FAILURE() << "the plug-in called its host from a thread other than the host's UI thread: " << call;
    }

    ParamID Instance::idOf (const std::string& title) const
    {
        for (const auto& p : parameterList)
            if (p.title == title)
                return p.id;
        ADD_FAILURE() << "no parameter is titled " << title;
        return kNoParamId;
    }

    ParamValue Instance::normalised (const std::string& title) const
    {
        return controller->getParamNormalized (idOf (title));
    }

    std::string Instance::text (ParamID id, ParamValue normalisedValue) const
    {
        String128 text {};
        if (controller->getParamStringByValue (id, normalisedValue, text) != kResultOk)
            return "(no text)";
        return Steinberg::Vst::StringConvert::convert (text);
    }

    std::optional<ParamValue> Instance::valueForText (ParamID id, const std::string& text) const
    {
        String128 converted {};
        Steinberg::Vst::StringConvert::convert (text, converted);
        ParamValue value = -1.0;
        if (controller->getParamValueByString (id, converted, value) != kResultOk)
            return std::nullopt;
        return value;
    }

    void Instance::set (const std::string& title, ParamValue normalisedValue)
    {
        const auto id = idOf (title);
        controller->setParamNormalized (id, normalisedValue);
        const std::lock_guard<std::mutex> hold (pendingLock);
        pending.push_back ({ id, normalisedValue, 0 });
    }

    bool Instance::arrange (SpeakerArrangement input, SpeakerArrangement output)
    {
        SpeakerArrangement inputs[] = { input }, outputs[] = { output };
        if (processor->setBusArrangements (inputs, 1, outputs, 1) != kResultTrue)
            return false;

        // An empty arrangement switches a bus off; a bus reports the last arrangement it had on.
        SpeakerArrangement seenInput = 0, seenOutput = 0;
        processor->getBusArrangement (kInput, 0, seenInput);
        processor->getBusArrangement (kOutput, 0, seenOutput);
        return (input == SpeakerArr::kEmpty || seenInput == input) && (output == SpeakerArr::kEmpty || seenOutput == output);
    }

    bool Instance::activate (double newSampleRate, int32 maxBlock)
    {
        if (active)
            deactivate();

        sampleRate = newSampleRate;
        ProcessSetup setup { kRealtime, kSample32, maxBlock, sampleRate };
        if (processor->setupProcessing (setup) != kResultOk)
            return false;
        for (const auto direction : { kInput, kOutput })
            component->activateBus (kAudio, direction, 0, true);
        if (component->setActive (true) != kResultOk)
            return false;
        active = true;
        processor->setProcessing (true);
        return true;
    }

    void Instance::deactivate()
    {
        if (! active)
            return;
        processor->setProcessing (false);
        component->setActive (false);
        active = false;
    }

    tresult Instance::process (const float* const* input, float* const* output, int32 numSamples, const std::vector<Change>& changes)
    {
        std::vector<Change> all;
        {
            const std::lock_guard<std::mutex> hold (pendingLock);
            all.swap (pending);
        }
        all.insert (all.end(), changes.begin(), changes.end());
        std::stable_sort (all.begin(), all.end(), [] (const Change& a, const Change& b) { return a.sampleOffset < b.sampleOffset; });

        ParameterChanges inputChanges ((int32) all.size()), outputChanges (16);
        for (const auto& change : all)
        {
            int32 index = 0;
            if (auto* queue = inputChanges.addParameterData (change.id, index))
                queue->addPoint (change.sampleOffset, change.value, index);
        }

        EventList inputEvents, outputEvents;
        ProcessContext context {};
        context.state = ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
        context.sampleRate = sampleRate;
        context.projectTimeSamples = projectTime;
        context.tempo = 120.0;
        context.timeSigNumerator = context.timeSigDenominator = 4;

        AudioBusBuffers in, out;
        in.numChannels = out.numChannels = 2;
        in.channelBuffers32 = const_cast<Sample32**> (input);
        out.channelBuffers32 = const_cast<Sample32**> (output);

        ProcessData data;
        data.processMode = kRealtime;
        data.symbolicSampleSize = kSample32;
        data.numSamples = numSamples;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &in;
        data.outputs = &out;
        data.inputParameterChanges = &inputChanges;
        data.outputParameterChanges = &outputChanges;
        data.inputEvents = &inputEvents;
        data.outputEvents = &outputEvents;
        data.processContext = &context;

        projectTime += numSamples;
        return processor->process (data);
    }

    tresult Instance::processInPlace (float* left, float* right, int32 numSamples, const std::vector<Change>& changes)
    {
        float* channels[] = { left, right };
        return process (channels, channels, numSamples, changes);
    }

    Instance::State Instance::save() const
    {
        State state;
        state.component = componentState (*component);
        if (! singleComponent)
        {
            const auto stream = owned (new MemoryStream());
            if (controller->getState (stream) == kResultOk)
                state.controller.assign (stream->getData(), stream->getData() + stream->getSize());
        }
        return state;
    }

    tresult Instance::restore (const State& state)
    {
        const auto result = component->setState (streamOf (state.component));
        if (! singleComponent)
        {
            controller->setComponentState (streamOf (state.component));
            if (! state.controller.empty())
                controller->setState (streamOf (state.controller));
        }
        return result;
    }

    //==============================================================================
    /** The host's side of the view: it resizes the host's window when the view asks, and on
        Linux hands out the host's run loop. */
    class EditorWindow::Frame : public IPlugFrame
    {
    public:
        explicit Frame (EditorWindow& ownerWindow) : owner (ownerWindow) {}
        virtual ~Frame() = default;

        // The run loop is the host's one object, handed out for every frame: a view may keep the
        // reference it asks for without ever releasing it.
        tresult PLUGIN_API queryInterface (const TUID wanted, void** object) override
        {
            if (FUnknownPrivate::iidEqual (wanted, IPlugFrame::iid) || FUnknownPrivate::iidEqual (wanted, FUnknown::iid))
            {
                addRef();
                *object = static_cast<IPlugFrame*> (this);
                return kResultOk;
            }
           #if ! defined (_WIN32)
            if (FUnknownPrivate::iidEqual (wanted, Linux::IRunLoop::iid))
                return RunLoop::instance().queryInterface (wanted, object);
           #endif
            *object = nullptr;
            return kNoInterface;
        }

        uint32 PLUGIN_API addRef() override { return ++references; }

        uint32 PLUGIN_API release() override
        {
            const auto remaining = --references;
            if (remaining == 0)
                delete this;
            return remaining;
        }

        tresult PLUGIN_API resizeView (IPlugView* resized, ViewRect* newSize) override
        {
            if (resized == nullptr || newSize == nullptr)
                return kInvalidArgument;
            ++resizeRequests;
            owner.resizeHostWindow (newSize->getWidth(), newSize->getHeight());
            current = *newSize;
            resized->onSize (newSize);
            return kResultTrue;
        }

        EditorWindow& owner;
        ViewRect current {};
        int resizeRequests = 0;

    private:
        std::atomic<uint32> references { 1 };
    };
}

namespace QuillaneVst3
{
   #if defined (_WIN32)
    namespace
    {
        const wchar_t* hostWindowClass()
        {
            static const wchar_t* const name = [] {
                WNDCLASSEXW c {};
                c.cbSize = sizeof (c);
                c.lpfnWndProc = DefWindowProcW;
                c.hInstance = GetModuleHandleW (nullptr);
                c.hCursor = LoadCursor (nullptr, IDC_ARROW);
                c.hbrBackground = (HBRUSH) GetStockObject (BLACK_BRUSH);
                c.lpszClassName = L"QuillaneVst3HostWindow";
                RegisterClassExW (&c);
                return c.lpszClassName;
            }();
            return name;
        }
    }
   #endif

    EditorWindow::EditorWindow (Instance& instance, int x, int y) : left (x), top (y)
    {
        frame = owned (new Frame (*this));
        view = owned (instance.controller->createView (ViewType::kEditor));
        if (view == nullptr)
        {
            ADD_FAILURE() << "the controller made no editor view";
            return;
        }

       #if defined (_WIN32)
        const auto platform = kPlatformTypeHWND;
       #else
        const auto platform = kPlatformTypeX11EmbedWindowID;
       #endif
        if (view->isPlatformTypeSupported (platform) != kResultTrue)
        {
            ADD_FAILURE() << "the view does not take a " << platform << " parent";
            return;
        }

        view->setFrame (frame);
        ViewRect rect {};
        view->getSize (&rect);
        frame->current = rect;

       #if defined (_WIN32)
        const auto hwnd = CreateWindowExW (0, hostWindowClass(), L"Quillane VST3 host", WS_POPUP | WS_VISIBLE,
                                           x, y, std::max (1, rect.getWidth()), std::max (1, rect.getHeight()),
                                           nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
        window = (std::uintptr_t) hwnd;
       #else
        auto* display = hostDisplay();
        if (display == nullptr)
        {
            ADD_FAILURE() << "no X display for the host's window";
            return;
        }
        window = (std::uintptr_t) XCreateSimpleWindow (display, DefaultRootWindow (display), x, y,
                                                       (unsigned) std::max (1, rect.getWidth()), (unsigned) std::max (1, rect.getHeight()), 0, 0, 0);
        XMapWindow (display, (::Window) window);
        XSync (display, False);
       #endif

        attachedOk = view->attached ((void*) window, platform) == kResultOk;
        EXPECT_TRUE (attachedOk) << "the view refused its parent window";
    }

    EditorWindow::~EditorWindow()
    {
        if (view != nullptr)
        {
            if (attachedOk)
                view->removed();
            view->setFrame (nullptr);
            view = nullptr;
        }

        if (window != 0)
        {
           #if defined (_WIN32)
            DestroyWindow ((HWND) window);
           #else
            XDestroyWindow (hostDisplay(), (::Window) window);
            XSync (hostDisplay(), False);
           #endif
        }
    }

    ViewRect EditorWindow::size() const { return frame->current; }

    int EditorWindow::resizeRequests() const { return frame->resizeRequests; }

    void EditorWindow::resizeHostWindow (int width, int height)
    {
        if (window == 0)
            return;
       #if defined (_WIN32)
        SetWindowPos ((HWND) window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
       #else
        XResizeWindow (hostDisplay(), (::Window) window, (unsigned) std::max (1, width), (unsigned) std::max (1, height));
        XSync (hostDisplay(), False);
       #endif
    }
}
