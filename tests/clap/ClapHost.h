#pragma once

// A CLAP host of the tests' own, on the plain C API: it loads the built .clap as any host does
// (dlopen or LoadLibrary, then clap_entry), creates instances through the factory and drives
// them through the plug-in's functions and extensions. It shares no code with the plug-in.

#include <clap/clap.h>
#include <gtest/gtest.h>
#include "support/GestureSteps.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
 #include <poll.h>
#endif

namespace QuillaneClap
{
    /** The built plug-in, loaded once for the test program. */
    class Module
    {
    public:
        explicit Module (const std::string& path)
        {
           #if defined (_WIN32)
            handle = LoadLibraryA (path.c_str());
            if (handle != nullptr)
                entry = reinterpret_cast<const clap_plugin_entry*> (GetProcAddress (static_cast<HMODULE> (handle), "clap_entry"));
           #else
            handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle != nullptr)
                entry = static_cast<const clap_plugin_entry*> (dlsym (handle, "clap_entry"));
           #endif
            if (entry != nullptr && entry->init (path.c_str()))
                factory = static_cast<const clap_plugin_factory*> (entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
        }

        ~Module()
        {
            if (factory != nullptr)
                entry->deinit();
            // The module stays loaded: hosts keep a plug-in's code until they exit, and JUCE's
            // own threads may still be ending.
        }

        const clap_plugin_entry* entry = nullptr;
        const clap_plugin_factory* factory = nullptr;

    private:
        void* handle = nullptr;
    };

    /** The built plug-in, loaded once for the test program, and the id of its one plug-in. */
    inline const Module& builtModule()
    {
        static const Module loaded (QUILLANE_CLAP_MODULE);
        return loaded;
    }

    constexpr const char* pluginId = "audio.tallowmere.quillane";

    /** The host side of one instance: what the plug-in may ask of its host, and the host's
        main loop for the plug-in's window: its timers and, on Linux, its file descriptors. */
    struct Host
    {
        clap_host host {};
        int restartRequests = 0, processRequests = 0, callbackRequests = 0, resizeRequests = 0;
        uint32_t requestedWidth = 0, requestedHeight = 0;

        /** The plug-in this host serves, once created. */
        const clap_plugin* served = nullptr;

        /** A host may look up the plug-in's extensions while it answers the plug-in's own calls
            during init, as some cache them right there: this one does so the first time the
            plug-in asks it for one of its extensions after creation, if asked to, and keeps
            what it was given. */
        bool asksForExtensionsDuringInit = false;
        const clap_plugin_params* paramsGivenDuringInit = nullptr;
        const clap_plugin_gui* guiGivenDuringInit = nullptr;

        struct Timer { clap_id id; std::chrono::milliseconds period; std::chrono::steady_clock::time_point due; };
        std::vector<Timer> timers;
        std::vector<std::pair<int, clap_posix_fd_flags_t>> fds;
        clap_id nextTimer = 1;

        Host()
        {
            host.clap_version = CLAP_VERSION;
            host.host_data = this;
            host.name = "Quillane CLAP tests";
            host.vendor = "Tallowmere Audio";
            host.url = "";
            host.version = "1";
            host.get_extension = getExtension;
            host.request_restart = [] (const clap_host* h) { of (h).restartRequests++; };
            host.request_process = [] (const clap_host* h) { of (h).processRequests++; };
            host.request_callback = [] (const clap_host* h) { of (h).callbackRequests++; };
        }

        static Host& of (const clap_host* h) { return *static_cast<Host*> (h->host_data); }

        /** Runs the plug-in's timers and file descriptors for a while, as a host's main loop does. */
        void pump (const clap_plugin* plugin, std::chrono::milliseconds duration)
        {
            using clock = std::chrono::steady_clock;
            const auto* timerSupport = static_cast<const clap_plugin_timer_support*> (plugin->get_extension (plugin, CLAP_EXT_TIMER_SUPPORT));
           #if ! defined (_WIN32)
            const auto* fdSupport = static_cast<const clap_plugin_posix_fd_support*> (plugin->get_extension (plugin, CLAP_EXT_POSIX_FD_SUPPORT));
           #endif
            const auto end = clock::now() + duration;
            while (clock::now() < end)
            {
               #if ! defined (_WIN32)
                std::vector<pollfd> polled;
                for (const auto& [fd, flags] : fds)
                    polled.push_back ({ fd, (short) ((flags & CLAP_POSIX_FD_READ) ? POLLIN : 0), 0 });
                poll (polled.data(), (nfds_t) polled.size(), 5);
                for (const auto& p : polled)
                    if ((p.revents & POLLIN) != 0 && fdSupport != nullptr)
                        fdSupport->on_fd (plugin, p.fd, CLAP_POSIX_FD_READ);
               #else
                MSG message;
                while (PeekMessage (&message, nullptr, 0, 0, PM_REMOVE))
                {
                    TranslateMessage (&message);
                    DispatchMessage (&message);
                }
                Sleep (5);
               #endif
                const auto now = clock::now();
                for (size_t i = 0; i < timers.size(); ++i)
                    if (timers[i].due <= now && timerSupport != nullptr)
                    {
                        timers[i].due = now + timers[i].period;
                        timerSupport->on_timer (plugin, timers[i].id);
                    }
            }
        }

        /** Runs every timer the plug-in registered now, due or not. */
        void fireTimers (const clap_plugin* forPlugin)
        {
            const auto* timerSupport = static_cast<const clap_plugin_timer_support*> (forPlugin->get_extension (forPlugin, CLAP_EXT_TIMER_SUPPORT));
            for (const auto& timer : std::vector<Timer> (timers))
                if (timerSupport != nullptr)
                    timerSupport->on_timer (forPlugin, timer.id);
        }

    private:
        static const void* getExtension (const clap_host* h, const char* id)
        {
            auto& host = of (h);
            if (host.asksForExtensionsDuringInit && host.served != nullptr && host.paramsGivenDuringInit == nullptr)
            {
                host.paramsGivenDuringInit = static_cast<const clap_plugin_params*> (host.served->get_extension (host.served, CLAP_EXT_PARAMS));
                host.guiGivenDuringInit = static_cast<const clap_plugin_gui*> (host.served->get_extension (host.served, CLAP_EXT_GUI));
            }

            static const clap_host_timer_support timerSupport {
                [] (const clap_host* h, uint32_t periodMs, clap_id* timerId)
                {
                    auto& self = of (h);
                    *timerId = self.nextTimer++;
                    const std::chrono::milliseconds period (periodMs > 0 ? periodMs : 1);
                    self.timers.push_back ({ *timerId, period, std::chrono::steady_clock::now() + period });
                    return true;
                },
                [] (const clap_host* h, clap_id timerId)
                {
                    auto& timers = of (h).timers;
                    for (auto it = timers.begin(); it != timers.end(); ++it)
                        if (it->id == timerId)
                        {
                            timers.erase (it);
                            return true;
                        }
                    return false;
                },
            };
            static const clap_host_posix_fd_support fdSupport {
                [] (const clap_host* h, int fd, clap_posix_fd_flags_t flags) { of (h).fds.emplace_back (fd, flags); return true; },
                [] (const clap_host* h, int fd, clap_posix_fd_flags_t flags)
                {
                    for (auto& entry : of (h).fds)
                        if (entry.first == fd)
                            entry.second = flags;
                    return true;
                },
                [] (const clap_host* h, int fd)
                {
                    auto& fds = of (h).fds;
                    for (auto it = fds.begin(); it != fds.end(); ++it)
                        if (it->first == fd)
                        {
                            fds.erase (it);
                            return true;
                        }
                    return false;
                },
            };
            static const clap_host_gui gui {
                [] (const clap_host*) {},
                [] (const clap_host* h, uint32_t width, uint32_t height)
                {
                    auto& self = of (h);
                    self.resizeRequests++;
                    self.requestedWidth = width;
                    self.requestedHeight = height;
                    return true;
                },
                [] (const clap_host*) { return true; },
                [] (const clap_host*) { return true; },
                [] (const clap_host*, bool) {},
            };

            if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
                return &timerSupport;
           #if ! defined (_WIN32)
            if (std::strcmp (id, CLAP_EXT_POSIX_FD_SUPPORT) == 0)
                return &fdSupport;
           #endif
            if (std::strcmp (id, CLAP_EXT_GUI) == 0)
                return &gui;
            return nullptr;
        }
    };

    /** The events of one processing call, in time order, as the plug-in reads them. */
    struct InputEvents
    {
        std::vector<clap_event_param_value> values;
        clap_input_events list {};

        InputEvents()
        {
            list.ctx = this;
            list.size = [] (const clap_input_events* l) { return (uint32_t) static_cast<InputEvents*> (l->ctx)->values.size(); };
            list.get = [] (const clap_input_events* l, uint32_t index) -> const clap_event_header*
            {
                return &static_cast<InputEvents*> (l->ctx)->values[index].header;
            };
        }

        void add (clap_id id, double value, uint32_t time = 0)
        {
            clap_event_param_value e {};
            e.header.size = sizeof (e);
            e.header.time = time;
            e.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
            e.header.type = CLAP_EVENT_PARAM_VALUE;
            e.param_id = id;
            e.note_id = -1;
            e.port_index = -1;
            e.channel = -1;
            e.key = -1;
            e.value = value;
            values.push_back (e);
        }
    };

    /** What a plug-in sends back: its parameter values and gestures are kept, in order. */
    struct OutputEvents
    {
        struct Sent
        {
            uint16_t type;   // CLAP_EVENT_PARAM_VALUE, _GESTURE_BEGIN or _GESTURE_END
            clap_id id;
            double value;    // of a value
        };

        clap_output_events list {};
        int count = 0;
        std::vector<Sent> sent;

        OutputEvents()
        {
            list.ctx = this;
            list.try_push = [] (const clap_output_events* l, const clap_event_header* header)
            {
                auto& self = *static_cast<OutputEvents*> (l->ctx);
                self.count++;
                if (header->space_id != CLAP_CORE_EVENT_SPACE_ID)
                    return true;
                if (header->type == CLAP_EVENT_PARAM_VALUE)
                {
                    const auto* e = reinterpret_cast<const clap_event_param_value*> (header);
                    self.sent.push_back ({ header->type, e->param_id, e->value });
                }
                else if (header->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || header->type == CLAP_EVENT_PARAM_GESTURE_END)
                {
                    self.sent.push_back ({ header->type, reinterpret_cast<const clap_event_param_gesture*> (header)->param_id, 0.0 });
                }
                return true;
            };
        }

        /** The gestures and values sent for one parameter, in order (see GestureSteps). */
        std::vector<GestureSteps::Step> stepsOf (clap_id id) const
        {
            std::vector<GestureSteps::Step> steps;
            for (const auto& e : sent)
                if (e.id == id)
                    steps.push_back (e.type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? GestureSteps::Step::begin
                                     : e.type == CLAP_EVENT_PARAM_GESTURE_END ? GestureSteps::Step::end : GestureSteps::Step::value);
            return steps;
        }

        /** Whether a gesture of the parameter has ended. */
        bool ended (clap_id id) const
        {
            return std::any_of (sent.begin(), sent.end(), [id] (const Sent& e) { return e.type == CLAP_EVENT_PARAM_GESTURE_END && e.id == id; });
        }

        /** The last value sent for the parameter, if one was. */
        std::optional<double> lastValueOf (clap_id id) const
        {
            for (auto e = sent.rbegin(); e != sent.rend(); ++e)
                if (e->type == CLAP_EVENT_PARAM_VALUE && e->id == id)
                    return e->value;
            return std::nullopt;
        }
    };

    /** A saved state in memory, written and read through CLAP's streams, read back in pieces of
        at most chunk bytes as hosts do. */
    struct Stream
    {
        std::vector<uint8_t> bytes;
        size_t readPosition = 0, chunk = 4096;

        clap_ostream output()
        {
            clap_ostream s {};
            s.ctx = this;
            s.write = [] (const clap_ostream* o, const void* data, uint64_t size) -> int64_t
            {
                auto& self = *static_cast<Stream*> (o->ctx);
                const auto* p = static_cast<const uint8_t*> (data);
                self.bytes.insert (self.bytes.end(), p, p + size);
                return (int64_t) size;
            };
            return s;
        }

        clap_istream input()
        {
            readPosition = 0;
            clap_istream s {};
            s.ctx = this;
            s.read = [] (const clap_istream* i, void* data, uint64_t size) -> int64_t
            {
                auto& self = *static_cast<Stream*> (i->ctx);
                const auto n = std::min<uint64_t> ({ size, self.chunk, self.bytes.size() - self.readPosition });
                if (n == 0)
                    return 0;   // the end; an empty stream has no bytes to copy from
                std::memcpy (data, self.bytes.data() + self.readPosition, (size_t) n);
                self.readPosition += (size_t) n;
                return (int64_t) n;
            };
            return s;
        }
    };

    /** One instance, created and initialised; destroyed with the object. */
    class Instance
    {
    public:
        /** What a host does before it initialises the plug-in it created. */
        using BeforeInit = void (*) (Host&);

        /** Created and initialised, as a host's main thread does both. */
        Instance (const Module& module, const char* id, BeforeInit prepare = nullptr)
            : Instance (module, id, Stage::createdOnly)
        {
            initialise (prepare);
        }

        /** Created only: CLAP lets a host create a plug-in on any thread, and initialise it later
            on its main thread. */
        enum class Stage { createdOnly };
        Instance (const Module& module, const char* id, Stage)
        {
            plugin = module.factory->create_plugin (module.factory, &host.host, id);
            host.served = plugin;
        }

        /** Initialises the plug-in created by the constructor (main thread); whether it took. */
        bool initialise (BeforeInit prepare = nullptr)
        {
            if (prepare != nullptr)
                prepare (host);
            if (plugin != nullptr && ! plugin->init (plugin))
            {
                plugin->destroy (plugin);
                plugin = nullptr;
            }
            return plugin != nullptr;
        }

        ~Instance()
        {
            if (plugin == nullptr)
                return;
            if (processing)
                plugin->stop_processing (plugin);
            if (active)
                plugin->deactivate (plugin);
            plugin->destroy (plugin);
        }

        template <typename Extension>
        const Extension* extension (const char* id) const { return static_cast<const Extension*> (plugin->get_extension (plugin, id)); }

        const clap_plugin_params* params() const { return extension<clap_plugin_params> (CLAP_EXT_PARAMS); }
        const clap_plugin_state* state() const { return extension<clap_plugin_state> (CLAP_EXT_STATE); }

        bool activate (double sampleRate, uint32_t maxFrames)
        {
            active = plugin->activate (plugin, sampleRate, 1, maxFrames);
            processing = active && plugin->start_processing (plugin);
            return processing;
        }

        void deactivate()
        {
            if (processing)
                plugin->stop_processing (plugin);
            if (active)
                plugin->deactivate (plugin);
            processing = active = false;
        }

        /** The parameter's id by its name, or CLAP_INVALID_ID. */
        clap_id parameterNamed (const char* name) const
        {
            const auto* p = params();
            for (uint32_t i = 0; p != nullptr && i < p->count (plugin); ++i)
            {
                clap_param_info info {};
                if (p->get_info (plugin, i, &info) && std::strcmp (info.name, name) == 0)
                    return info.id;
            }
            return CLAP_INVALID_ID;
        }

        double value (clap_id id) const
        {
            double v = 0.0;
            params()->get_value (plugin, id, &v);
            return v;
        }

        /** One processing call on a stereo block, in place, with the events at their times. */
        clap_process_status process (float* left, float* right, uint32_t frames, InputEvents& events)
        {
            float* channels[] = { left, right };
            clap_audio_buffer in {}, out {};
            in.data32 = channels;
            in.channel_count = 2;
            out.data32 = channels;
            out.channel_count = 2;

            OutputEvents outEvents;
            clap_process p {};
            p.steady_time = steadyTime;
            p.frames_count = frames;
            p.audio_inputs = &in;
            p.audio_outputs = &out;
            p.audio_inputs_count = 1;
            p.audio_outputs_count = 1;
            p.in_events = &events.list;
            p.out_events = &outEvents.list;
            steadyTime += frames;
            return plugin->process (plugin, &p);
        }

        /** Sets parameters (plain values) as a host does outside processing: a flush. */
        void flush (InputEvents& events)
        {
            OutputEvents outEvents;
            flush (events, outEvents);
        }

        /** A flush that keeps what the plug-in sends back. */
        void flush (InputEvents& events, OutputEvents& sentBack)
        {
            params()->flush (plugin, &events.list, &sentBack.list);
        }

        Host host;
        const clap_plugin* plugin = nullptr;

    private:
        bool active = false, processing = false;
        int64_t steadyTime = 0;
    };
}
