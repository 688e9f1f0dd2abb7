/*
 * Bridges the CLAP C interface to a C++ plugin object. The constructor fills a C struct of
 * function pointers, and clapExtension() hands out further static tables of them. Each entry point
 * recovers the object through from(), checks thread, state and arguments as far as the
 * CheckingLevel asks, then forwards to a handler method such as process() or guiCreate(). The
 * activation, processing and GUI flags are updated around those handlers and later calls are
 * judged against them, so init, activate, start_processing and process must come in that order.
 * Violations are reported through hostMisbehaving() or pluginMisbehaving(), which also end the
 * process when MisbehaviourHandler is Terminate.
 */
#pragma once

#include <cassert>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <utility>

#include "host-proxy.hxx"
#include "plugin.hh"

namespace clap { namespace helpers {

   // These tables are filled by position, so the order of entries has to follow the order of the
   // function pointers in the CLAP struct. They are static, hence shared by the instances of one
   // Plugin<h, l>; the instance is found from the clap_plugin argument of each call.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_render Plugin<h, l>::_pluginRender = {
      clapRenderHasHardRealtimeRequirement,
      clapRenderSetMode,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_thread_pool Plugin<h, l>::_pluginThreadPool = {
      clapThreadPoolExec,
   };

   // Returned only when implementsState() is true. Save and load take different stream types, so
   // exchanging these two entries would not build.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_state Plugin<h, l>::_pluginState = {
      clapStateSave,
      clapStateLoad,
   };

   // Offered only together with the plain state extension; see the double condition in
   // clapExtension().
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_state_context Plugin<h, l>::_pluginStateContext = {
      clapStateContextSave,
      clapStateContextLoad,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_preset_load Plugin<h, l>::_pluginPresetLoad = {
      clapPresetLoadFromLocation,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_track_info Plugin<h, l>::_pluginTrackInfo = {
      clapTrackInfoChanged,
   };

   // The count entry comes first because clapAudioPortsInfo() checks its index against the same
   // count that the host reads here.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_audio_ports Plugin<h, l>::_pluginAudioPorts = {clapAudioPortsCount,
                                                                    clapAudioPortsInfo};

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_audio_ports_config Plugin<h, l>::_pluginAudioPortsConfig = {
      clapAudioPortsConfigCount,
      clapAudioPortsGetConfig,
      clapAudioPortsSetConfig,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_audio_ports_activation Plugin<h, l>::_pluginAudioPortsActivation = {
      clapAudioPortsActivationCanActivateWhileProcessing,
      clapAudioPortsActivationSetActive,
   };

   // Both entries have the same signature, so a swap would still build, but a host that only asks
   // whether a layout is possible would then apply it.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_configurable_audio_ports Plugin<h, l>::_pluginConfigurableAudioPorts = {
      clapConfigurableAudioPortsCanApplyConfiguration,
      clapConfigurableAudioPortsApplyConfiguration,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_surround_t Plugin<h, l>::_pluginSurroundConfig = {
      clapSurroundIsChannelMaskSupported,
      clapSurroundGetChannelMap,
   };

   // The signatures in this table all differ, so an entry put in the wrong position is rejected at
   // build time.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_params Plugin<h, l>::_pluginParams = {
      clapParamsCount,
      clapParamsInfo,
      clapParamsValue,
      clapParamsValueToText,
      clapParamsTextToValue,
      clapParamsFlush,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_param_indication Plugin<h, l>::_pluginParamIndication = {
      clapParamIndicationSetMapping,
      clapParamIndicationSetAutomation,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_remote_controls Plugin<h, l>::_pluginRemoteControls = {
      clapRemoteControlsPageCount, clapRemoteControlsPageGet};

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_latency Plugin<h, l>::_pluginLatency = {
      clapLatencyGet,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_note_ports Plugin<h, l>::_pluginNotePorts = {clapNotePortsCount,
                                                                  clapNotePortsInfo};

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_note_name Plugin<h, l>::_pluginNoteName = {
      clapNoteNameCount,
      clapNoteNameGet,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_timer_support Plugin<h, l>::_pluginTimerSupport = {clapOnTimer};

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_posix_fd_support Plugin<h, l>::_pluginPosixFdSupport = {
      clapOnPosixFd,
   };

   // Several entries share a signature: can_resize, show and hide; get_size and adjust_size;
   // set_parent and set_transient. Mixing those up still builds and shows only at run time, so
   // compare the order with clap_plugin_gui when editing.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_gui Plugin<h, l>::_pluginGui = {
      clapGuiIsApiSupported,
      clapGuiGetPreferredApi,
      clapGuiCreate,
      clapGuiDestroy,
      clapGuiSetScale,
      clapGuiGetSize,
      clapGuiCanResize,
      clapGuiGetResizeHints,
      clapGuiAdjustSize,
      clapGuiSetSize,
      clapGuiSetParent,
      clapGuiSetTransient,
      clapGuiSuggestTitle,
      clapGuiShow,
      clapGuiHide,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_context_menu Plugin<h, l>::_pluginContextMenu = {
      clapContextMenuPopulate,
      clapContextMenuPerform,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_resource_directory Plugin<h, l>::_pluginResourceDirectory = {
      clapResourceDirectorySetDirectory,
      clapResourceDirectoryCollect,
      clapResourceDirectoryGetFilesCount,
      clapResourceDirectoryGetFilePath,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_voice_info Plugin<h, l>::_pluginVoiceInfo = {
      clapVoiceInfoGet,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_tail Plugin<h, l>::_pluginTail = {
      clapTailGet,
   };

   // Undo and redo have identical signatures, so only their position tells them apart.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_undo_delta Plugin<h, l>::_pluginUndoDelta = {
      clapUndoDeltaGetDeltaProperties,
      clapUndoDeltaCanUseDeltaFormatVersion,
      clapUndoDeltaUndo,
      clapUndoDeltaRedo,
   };

   // The two bool setters share one signature and the two name setters another. Exchanging undo
   // and redo within either pair would build and silently mislabel the host's undo state.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_undo_context Plugin<h, l>::_pluginUndoContext = {
      clapUndoContextSetCanUndo,
      clapUndoContextSetCanRedo,
      clapUndoContextSetUndoName,
      clapUndoContextSetRedoName,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_project_location Plugin<h, l>::_pluginProjectLocation = {
      clapProjectLocationSet,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_gain_adjustment_metering Plugin<h, l>::_pluginGainAdjustmentMetering = {
      clapGainAdjustmentMeteringGet,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_mini_curve_display Plugin<h, l>::_pluginMiniCurveDisplay = {
      clapMiniCurveDisplayGetCurveCount,
      clapMiniCurveDisplayRender,
      clapMiniCurveDisplaySetObserved,
      clapMiniCurveDisplayGetAxisName,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_plugin_webview Plugin<h, l>::_pluginWebview = {
      clapWebviewGetUri,
      clapWebviewGetResource,
      clapWebviewReceive,
   };

   // Only stores pointers and makes no call into the host; the host proxy is initialised later, in
   // clapInit(). The descriptor is kept by pointer, so it must outlive the plugin.
   template <MisbehaviourHandler h, CheckingLevel l>
   Plugin<h, l>::Plugin(const clap_plugin_descriptor *desc, const clap_host *host) : _host(host) {
      // from() casts this pointer back to the C++ object on each call, so the object must stay at
      // this address and the host must leave the field alone.
      _plugin.plugin_data = this;
      _plugin.desc = desc;
      _plugin.init = Plugin<h, l>::clapInit;
      _plugin.destroy = Plugin<h, l>::clapDestroy;
      _plugin.get_extension = Plugin<h, l>::clapExtension;
      _plugin.process = Plugin<h, l>::clapProcess;
      _plugin.activate = Plugin<h, l>::clapActivate;
      _plugin.deactivate = Plugin<h, l>::clapDeactivate;
      _plugin.start_processing = Plugin<h, l>::clapStartProcessing;
      _plugin.stop_processing = Plugin<h, l>::clapStopProcessing;
      _plugin.reset = Plugin<h, l>::clapReset;
      _plugin.on_main_thread = Plugin<h, l>::clapOnMainThread;
   }

   /////////////////////
   // CLAP Interfaces //
   /////////////////////

   //-------------//
   // clap_plugin //
   //-------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapInit(const clap_plugin *plugin) noexcept {
      // Passes false because this is the one call that makes the instance initialised; requiring
      // it beforehand would reject the first init.
      auto &self = from(plugin, false);

      // A second init does not run the handler again. It prints to stderr and, unless the
      // Terminate policy ends the process, reports success, since the first initialisation still
      // stands.
      if (l >= CheckingLevel::Minimal && self._wasInitialized) {
         std::cerr << "clap_plugin.init() has been called twice" << std::endl;
         if (h == MisbehaviourHandler::Terminate)
            std::terminate();
         return true;
      }

      // Set before init() runs, so that a host calling back into the plugin from within init(),
      // for instance to query an extension, passes the initialisation check. It stays set even if
      // init() returns false.
      self._wasInitialized = true;

      // Has to precede ensureMainThread(), because that check asks the host proxy whether thread
      // checking is available and which thread this is.
      self._host.init();
      self.ensureMainThread("clap_plugin.init");
      return self.init();
   }

   // Writes to stderr rather than to the host log, because before init the host proxy has not been
   // initialised either. Under a policy other than Terminate the method returns and the caller
   // carries on, so this is a diagnostic and not a barrier.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::ensureInitialized(const char *method) const noexcept {
      if (l == CheckingLevel::None || _wasInitialized)
         return;

      std::cerr << "clap_plugin." << method << "() was called before clap_plugin.init()"
                << std::endl;

      if (h == MisbehaviourHandler::Terminate)
         std::terminate();
   }

   // Tears the instance down in a fixed order: GUI, activation, pending callbacks, then the object
   // itself. Leftover GUI or active state is cleaned up at each checking level; the level only
   // decides whether the host is told about it.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapDestroy(const clap_plugin *plugin) noexcept {
      // Initialisation is not required here, so a host may destroy an instance that it never
      // initialised.
      auto &self = from(plugin, false);
      self.ensureMainThread("clap_plugin.destroy");
      // Raised before any teardown step, so handlers that run during the steps below can already
      // see that the object is going away.
      self._isBeingDestroyed = true;

      if (self._isGuiCreated) {
         if (l >= CheckingLevel::Minimal)
            self._host.hostMisbehaving("host forgot to destroy the gui");
         // Reuses the normal entry point so that guiDestroy() runs and the GUI flags are cleared
         // just as if the host had made the call.
         clapGuiDestroy(plugin);
      }

      if (self._isActive) {
         if (l >= CheckingLevel::Minimal)
            self._host.hostMisbehaving("host forgot to deactivate the plugin before destroying it");
         // Goes through clapDeactivate() so that _isActive and _sampleRate are reset along with
         // the handler call; the assert that follows relies on it.
         clapDeactivate(plugin);
      }
      assert(!self._isActive);

      // Drains the queue last, so callbacks queued by the GUI teardown or by deactivation also run
      // while the object still exists.
      self.runCallbacksOnMainThread();

      // The object owns itself from the host's point of view. The clap_plugin struct is part of
      // it, so neither self nor the plugin pointer may be used after this line.
      delete &self;
   }

   // The host's answer to the callback requested in runOnMainThread(). Queued callbacks run first,
   // then the onMainThread() handler, so the handler sees their effects.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapOnMainThread(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureInitialized("on_maint_thread");
      self.ensureMainThread("clap_plugin.on_main_thread");

      self.runCallbacksOnMainThread();
      self.onMainThread();
   }

   // Empties the queue filled by runOnMainThread(), oldest entry first. It is called from noexcept
   // entry points, so an exception leaving a callback ends the process.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::runCallbacksOnMainThread() {
      if (l >= CheckingLevel::Minimal) {
         // On the wrong thread the method gives up without touching the queue, so the callbacks
         // stay pending for a later call. If the host offers no thread check, the caller is taken
         // at its word.
         if (_host.canUseThreadCheck() && !_host.isMainThread()) {
            _host.pluginMisbehaving(
               "plugin called runCallbacksOnMainThread(), but not on the main thread!");
            return;
         }
      }

      while (true) {
         // Declared inside the loop so that each callback, with whatever it captured, is destroyed
         // before the next one is fetched.
         std::function<void()> cb;

         {
            // The lock covers only the removal from the queue. Running the callback under it would
            // deadlock as soon as the callback queued another one through runOnMainThread(), since
            // std::mutex is not recursive.
            std::lock_guard<std::mutex> guard(_mainThreadCallbacksLock);
            // The only normal way out of the loop. Because the queue is examined again after each
            // callback, work queued meanwhile is handled in this same pass.
            if (_mainThreadCallbacks.empty())
               return;
            cb = std::move(_mainThreadCallbacks.front());
            _mainThreadCallbacks.pop();
         }

         // An empty std::function is skipped, as calling one throws std::bad_function_call.
         if (cb)
            cb();
      }
   }

   // Validates the audio setup, runs the activate() handler and commits the new state only if that
   // succeeds. _isActive and _sampleRate change together here and in clapDeactivate(): a rate of 0
   // stands for an inactive plugin.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapActivate(const clap_plugin *plugin,
                                   double sample_rate,
                                   uint32_t minFrameCount,
                                   uint32_t maxFrameCount) noexcept {
      auto &self = from(plugin);
      self.ensureInitialized("activate");
      self.ensureMainThread("clap_plugin.activate");

      if (l >= CheckingLevel::Minimal) {
         if (self._isActive) {
            self.hostMisbehaving("Plugin was activated twice");

            if (sample_rate != self._sampleRate) {
               std::ostringstream msg;
               msg << "The plugin was activated twice and with different sample rates: "
                   << self._sampleRate << " and " << sample_rate
                   << ". The host must deactivate the plugin first." << std::endl
                   << "Simulating deactivation.";
               self.hostMisbehaving(msg.str());
               // Resets _isActive and _sampleRate, which the asserts further down require, and
               // lets the activation go on with the new rate. Example: active at 44100 and now
               // called with 48000, the plugin is deactivated once and then activated at 48000.
               clapDeactivate(plugin);
            }
         }

         // Zero and negative rates are refused before the handler sees them, so activate() can
         // divide by the rate.
         if (sample_rate <= 0) {
            std::ostringstream msg;
            msg << "The plugin was activated with an invalid sample rates: " << sample_rate;
            self.hostMisbehaving(msg.str());
            return false;
         }

         // The count is unsigned, so this catches exactly the value 0.
         if (minFrameCount < 1) {
            std::ostringstream msg;
            msg << "The plugin was activated with an invalid minimum frame count: "
                << minFrameCount;
            self.hostMisbehaving(msg.str());
            return false;
         }

         // Keeps frame counts representable as int32_t: 2147483647 is accepted, 2147483648 is
         // refused.
         if (maxFrameCount > INT32_MAX) {
            std::ostringstream msg;
            msg << "The plugin was activated with an invalid maximum frame count: "
                << maxFrameCount;
            self.hostMisbehaving(msg.str());
            return false;
         }

         // Equal values are valid and mean a fixed block size: 512 and 512 passes, 1024 and 512 is
         // refused.
         if (minFrameCount > maxFrameCount) {
            std::ostringstream msg;
            msg << "The plugin was activated with an invalid minmum and maximum frame count: min > "
                   "max: "
                << minFrameCount << " > " << maxFrameCount;
            self.hostMisbehaving(msg.str());
            return false;
         }
      }

      assert(!self._isActive);
      assert(self._sampleRate == 0);

      // Marks the span of the handler call, during which _isActive is still false.
      // clapLatencyGet() accepts a query in this window, because the plugin has been given its
      // sample rate by then.
      self._isBeingActivated = true;
      // A refusal leaves the object as inactive as before, with only the temporary flag to undo,
      // so the host may try again with other values.
      if (!self.activate(sample_rate, minFrameCount, maxFrameCount)) {
         self._isBeingActivated = false;
         assert(!self._isActive);
         assert(self._sampleRate == 0);
         return false;
      }

      self._isBeingActivated = false;
      // Committed after the handler has succeeded. Code running inside activate() therefore still
      // sees an inactive plugin and a stored sample rate of 0, and has to use the arguments it was
      // given.
      self._isActive = true;
      self._sampleRate = sample_rate;
      return true;
   }

   // Reverses clapActivate(). It is also called internally, by clapDestroy() and when a second
   // activation arrives with another sample rate.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapDeactivate(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureInitialized("deactivate");
      self.ensureMainThread("clap_plugin.deactivate");

      if (l >= CheckingLevel::Minimal) {
         // A surplus call is reported and dropped, so deactivate() runs at most once for each
         // successful activation while checks are enabled.
         if (!self._isActive) {
            self.hostMisbehaving("The plugin was deactivated twice.");
            return;
         }
      }

      // The handler runs before the flags change, so it still sees the plugin as active and can
      // read the old sample rate.
      self.deactivate();
      self._isActive = false;
      // Back to the value that clapActivate() asserts before the next activation.
      self._sampleRate = 0;
   }

   // Moves an active plugin into the processing state on the audio thread. clapProcess() refuses
   // to work until this has succeeded.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapStartProcessing(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureInitialized("start_processing");
      self.ensureAudioThread("clap_plugin.start_processing");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isActive) {
            self.hostMisbehaving(
               "Host called clap_plugin.start_processing() on a deactivated plugin");
            return false;
         }

         if (self._isProcessing) {
            self.hostMisbehaving("Host called clap_plugin.start_processing() twice");
            // The plugin is already processing, which is what the host wants, so the answer is
            // true and startProcessing() is not run a second time.
            return true;
         }
      }

      // The handler's answer becomes the state. If it returns false, the plugin stays out of
      // processing and later process() calls are refused with an error.
      self._isProcessing = self.startProcessing();
      return self._isProcessing;
   }

   // Leaves the processing state but keeps the plugin active, so the host can start processing
   // again without another activation.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapStopProcessing(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureInitialized("stop_processing");
      self.ensureAudioThread("clap_plugin.stop_processing");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isActive) {
            self.hostMisbehaving(
               "Host called clap_plugin.stop_processing() on a deactivated plugin");
            return;
         }

         // Also catches a stop that follows a failed start, since _isProcessing holds the result
         // of startProcessing().
         if (!self._isProcessing) {
            self.hostMisbehaving("Host called clap_plugin.stop_processing() twice");
            return;
         }
      }

      // Runs while _isProcessing is still true; the flag drops only once the handler is done.
      self.stopProcessing();
      self._isProcessing = false;
   }

   // Needs an active plugin but not a processing one, so the host may reset between
   // stop_processing and the next start_processing. None of the state flags change.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapReset(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureInitialized("reset");
      self.ensureAudioThread("clap_plugin.reset");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isActive) {
            self.hostMisbehaving("Host called clap_plugin.reset() on a deactivated plugin");
            return;
         }
      }

      self.reset();
   }

   // The audio path. With checks enabled, both activation and a successful start_processing are
   // required before the handler gets a block. The checks are comparisons of flags plus the thread
   // query, and message text is built only once something is wrong.
   template <MisbehaviourHandler h, CheckingLevel l>
   clap_process_status Plugin<h, l>::clapProcess(const clap_plugin *plugin,
                                                 const clap_process *process) noexcept {
      auto &self = from(plugin);
      self.ensureInitialized("process");
      self.ensureAudioThread("clap_plugin.process");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isActive) {
            self.hostMisbehaving("Host called clap_plugin.process() on a deactivated plugin");
            // An error status is returned instead of silently skipping the block, so the host
            // knows that the output buffers were not produced by the plugin.
            return CLAP_PROCESS_ERROR;
         }

         if (!self._isProcessing) {
            self.hostMisbehaving(
               "Host called clap_plugin.process() without calling clap_plugin.start_processing()");
            return CLAP_PROCESS_ERROR;
         }
      }

      return self.process(process);
   }

   // Maps an extension id to a function table. An id is answered only if the matching implements
   // method agrees, so a host never gets a table for a feature the plugin does not claim. There is
   // no thread check here. The static tables remain valid after the call, so the host can keep the
   // pointer.
   template <MisbehaviourHandler h, CheckingLevel l>
   const void *Plugin<h, l>::clapExtension(const clap_plugin *plugin, const char *id) noexcept {
      auto &self = from(plugin);
      self.ensureInitialized("extension");

      // The plugin's own answer wins over the tables below, which lets it add extensions unknown
      // to this class or replace a standard one. Returning null here falls through to the built-in
      // list.
      if (auto ext = self.extension(id))
         return ext;
      if (!strcmp(id, CLAP_EXT_STATE) && self.implementsState())
         return &_pluginState;
      // State context alone is not enough: a plugin that implements it without implementing plain
      // state gets null for this id.
      if (!strcmp(id, CLAP_EXT_STATE_CONTEXT) && self.implementsStateContext() &&
          self.implementsState())
         return &_pluginStateContext;
      // Ids with a COMPAT twin lead to the same table, so hosts that know the extension under its
      // earlier id are served by the same functions.
      if ((!strcmp(id, CLAP_EXT_PRESET_LOAD) || !strcmp(id, CLAP_EXT_PRESET_LOAD_COMPAT)) &&
          self.implementsPresetLoad())
         return &_pluginPresetLoad;
      if (!strcmp(id, CLAP_EXT_RENDER) && self.implementsRender())
         return &_pluginRender;
      if ((!strcmp(id, CLAP_EXT_TRACK_INFO) || !strcmp(id, CLAP_EXT_TRACK_INFO_COMPAT)) &&
          self.implementsTrackInfo())
         return &_pluginTrackInfo;
      if (!strcmp(id, CLAP_EXT_LATENCY) && self.implementsLatency())
         return &_pluginLatency;
      if (!strcmp(id, CLAP_EXT_AUDIO_PORTS) && self.implementsAudioPorts())
         return &_pluginAudioPorts;
      if ((!strcmp(id, CLAP_EXT_AUDIO_PORTS_ACTIVATION) ||
           !strcmp(id, CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT)) &&
          self.implementsAudioPortsActivation())
         return &_pluginAudioPortsActivation;
      if (!strcmp(id, CLAP_EXT_AUDIO_PORTS_CONFIG) && self.implementsAudioPortsConfig())
         return &_pluginAudioPortsConfig;
      if (!strcmp(id, CLAP_EXT_SURROUND) && self.implementsSurround())
         return &_pluginSurroundConfig;
      if (!strcmp(id, CLAP_EXT_CONFIGURABLE_AUDIO_PORTS) && self.implementsConfigurableAudioPorts())
         return &_pluginConfigurableAudioPorts;
      if (!strcmp(id, CLAP_EXT_PARAMS) && self.implementsParams())
         return &_pluginParams;
      if ((!strcmp(id, CLAP_EXT_PARAM_INDICATION) ||
           !strcmp(id, CLAP_EXT_PARAM_INDICATION_COMPAT)) &&
          self.implementsParamIndication())
         return &_pluginParamIndication;
      if ((!strcmp(id, CLAP_EXT_REMOTE_CONTROLS) || !strcmp(id, CLAP_EXT_REMOTE_CONTROLS_COMPAT)) &&
          self.implementRemoteControls())
         return &_pluginRemoteControls;
      if (!strcmp(id, CLAP_EXT_NOTE_PORTS) && self.implementsNotePorts())
         return &_pluginNotePorts;
      if (!strcmp(id, CLAP_EXT_NOTE_NAME) && self.implementsNoteName())
         return &_pluginNoteName;
      if (!strcmp(id, CLAP_EXT_THREAD_POOL) && self.implementsThreadPool())
         return &_pluginThreadPool;
      if (!strcmp(id, CLAP_EXT_TIMER_SUPPORT) && self.implementsTimerSupport())
         return &_pluginTimerSupport;
      if (!strcmp(id, CLAP_EXT_POSIX_FD_SUPPORT) && self.implementsPosixFdSupport())
         return &_pluginPosixFdSupport;
      if (!strcmp(id, CLAP_EXT_GUI) && self.implementsGui())
         return &_pluginGui;
      if (!strcmp(id, CLAP_EXT_VOICE_INFO) && self.implementsVoiceInfo())
         return &_pluginVoiceInfo;
      if (!strcmp(id, CLAP_EXT_TAIL) && self.implementsTail())
         return &_pluginTail;
      if ((!strcmp(id, CLAP_EXT_CONTEXT_MENU) || !strcmp(id, CLAP_EXT_CONTEXT_MENU_COMPAT)) &&
          self.implementsContextMenu())
         return &_pluginContextMenu;

      // Draft extensions need a second opt-in besides their implements method. Without it the host
      // gets null for these ids even when the feature is implemented.
      if (self.enableDraftExtensions()) {
         if (!strcmp(id, CLAP_EXT_RESOURCE_DIRECTORY) && self.implementsResourceDirectory())
            return &_pluginResourceDirectory;
         if (!strcmp(id, CLAP_EXT_UNDO_DELTA) && self.implementsUndoDelta())
            return &_pluginUndoDelta;
         if (!strcmp(id, CLAP_EXT_UNDO_CONTEXT) && self.implementsUndoContext())
            return &_pluginUndoContext;
         if (!strcmp(id, CLAP_EXT_PROJECT_LOCATION) && self.implementsProjectLocation())
            return &_pluginProjectLocation;
         if (!strcmp(id, CLAP_EXT_GAIN_ADJUSTMENT_METERING) &&
             self.implementsGainAdjustmentMetering())
            return &_pluginGainAdjustmentMetering;
         if (!strcmp(id, CLAP_EXT_MINI_CURVE_DISPLAY) && self.implementsMiniCurveDisplay())
            return &_pluginMiniCurveDisplay;
         if (!strcmp(id, CLAP_EXT_WEBVIEW) && self.implementsWebview())
            return &_pluginWebview;
      }

      // Reached for unknown ids and for known ones the plugin does not implement; the host cannot
      // tell the two cases apart.
      return nullptr;
   }

   //-------------------//
   // clap_plugin_state //
   //-------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapLatencyGet(const clap_plugin *plugin) noexcept {
      // Unlike most entry points here that check activation, this one reports an early query and
      // still answers it.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_latency.get");

      if (l >= CheckingLevel::Minimal) {
         // The activation window is accepted as well, so a host reacting to a latency change from
         // within activate() is not blamed.
         if (!self._isActive && !self._isBeingActivated)
            self.hostMisbehaving("It is wrong to query the latency before the plugin is activated, "
                                 "because if the plugin doesn't know the sample rate, it can't "
                                 "know the number of samples of latency.");
      }

      return self.latencyGet();
   }

   //------------------//
   // clap_plugin_tail //
   //------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapTailGet(const clap_plugin_t *plugin) noexcept {
      // No thread is enforced, since CLAP allows the tail to be read from the main thread and from
      // the audio thread.
      auto &self = from(plugin);

      if (l >= CheckingLevel::Minimal) {
         // Stricter than the latency query: being in the middle of activation does not count here.
         // The misuse is reported and, unless that ends the process, the handler's value is
         // returned anyway.
         if (!self._isActive)
            self.hostMisbehaving("It is wrong to query the tail before the plugin is activated, "
                                 "because if the plugin doesn't know the sample rate, it can't "
                                 "know the tail length in samples.");
      }

      return self.tailGet();
   }

   //--------------------//
   // clap_plugin_render //
   //--------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapRenderHasHardRealtimeRequirement(const clap_plugin *plugin) noexcept {
      // The answer is also used by clapRenderSetMode() to refuse offline rendering, so it should
      // stay consistent between the two calls.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_render.has_hard_realtime_requirement");
      return self.renderHasHardRealtimeRequirement();
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapRenderSetMode(const clap_plugin *plugin,
                                        clap_plugin_render_mode mode) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_render.set_mode");

      // Only the two known modes reach renderSetMode(), so the handler needs no default case of
      // its own.
      switch (mode) {
      case CLAP_RENDER_REALTIME:
         return self.renderSetMode(mode);

      case CLAP_RENDER_OFFLINE: {
         // A plugin bound to real time cannot run faster or slower than the clock, so offline mode
         // is refused here without consulting renderSetMode().
         if (self.renderHasHardRealtimeRequirement())
            return false;
         return self.renderSetMode(mode);
      }

      // This report does not depend on the checking level: even with checks at None an unknown
      // mode is logged and refused.
      default: {
         std::ostringstream msg;
         msg << "host called clap_plugin_render.set_mode with an unknown mode : " << mode;
         self.hostMisbehaving(msg.str());
         return false;
      }
      }
   }

   //-------------------------//
   // clap_plugin_thread_pool //
   //-------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapThreadPoolExec(const clap_plugin *plugin, uint32_t task_index) noexcept {
      // No thread check, because the host runs this on its pool workers. Several tasks may be
      // executing at the same time with different indices, so threadPoolExec() must guard whatever
      // the tasks share.
      auto &self = from(plugin);

      self.threadPoolExec(task_index);
   }

   //-------------------//
   // clap_plugin_state //
   //-------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapStateSave(const clap_plugin *plugin,
                                    const clap_ostream *stream) noexcept {
      // The stream belongs to the host and is passed on as it is. The handler's result is what the
      // host sees, so a partial write has to be returned as false by stateSave().
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_state.save");

      return self.stateSave(stream);
   }

   // Activation is not checked, so stateLoad() must be able to cope with both an active and an
   // inactive plugin.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapStateLoad(const clap_plugin *plugin,
                                    const clap_istream *stream) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_state.load");

      return self.stateLoad(stream);
   }

   //---------------------------//
   // clap_plugin_state_context //
   //---------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapStateContextSave(const clap_plugin *plugin,
                                           const clap_ostream *stream,
                                           uint32_t context) noexcept {
      // The context value is forwarded without being checked, so stateContextSave() has to decide
      // what to do with a value it does not know.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_state_context.save");

      return self.stateContextSave(stream, context);
   }

   // Same contract as the save side: an unknown context reaches the handler, which may refuse it
   // by returning false.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapStateContextLoad(const clap_plugin *plugin,
                                           const clap_istream *stream,
                                           uint32_t context) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_state_context.load");

      return self.stateContextLoad(stream, context);
   }

   //-------------------------//
   // clap_plugin_preset_load //
   //-------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapPresetLoadFromLocation(const clap_plugin *plugin,
                                                 uint32_t location_kind,
                                                 const char *location,
                                                 const char *load_key) noexcept {
      // Forwards a preset request; the meaning of location and load_key depends on location_kind.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_preset_load.from_location");

      if (l >= CheckingLevel::Minimal) {
         // A file preset cannot be found without a path. For other kinds a null location is let
         // through, since a preset stored inside the plugin has no path; presetLoadFromLocation()
         // must therefore expect null.
         if (location_kind == CLAP_PRESET_DISCOVERY_LOCATION_FILE && !location) {
            self.hostMisbehaving(
               "host called clap_plugin_preset_load.from_location with a null uri, for a preset "
               "with location_kind CLAP_PRESET_DISCOVERY_LOCATION_FILE");
            return false;
         }
      }

      return self.presetLoadFromLocation(location_kind, location, load_key);
   }

   //------------------------//
   // clap_plugin_track_info //
   //------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapTrackInfoChanged(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_track_info.changed");

      if (l >= CheckingLevel::Minimal) {
         // The notification carries no data, so the plugin has to ask the host for the new track
         // info. If the host cannot provide it, the call is reported and dropped before the
         // handler tries.
         if (!self._host.canUseTrackInfo()) {
            self.hostMisbehaving(
               "host called clap_plugin_track_info.changed() but does not provide a "
               "complete clap_host_track_info interface");
            return;
         }
      }

      self.trackInfoChanged();
   }

   //-------------------------//
   // clap_plugin_audio_ports //
   //-------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapAudioPortsCount(const clap_plugin *plugin, bool is_input) noexcept {
      // Inputs and outputs are counted separately, so an index is only meaningful together with
      // its is_input flag.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_audio_ports.count");

      return self.audioPortsCount(is_input);
   }

   // Describes one port. The index is tested against the count for the same direction before the
   // handler is called.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapAudioPortsInfo(const clap_plugin *plugin,
                                         uint32_t index,
                                         bool is_input,
                                         clap_audio_port_info *info) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_audio_ports.info");

      if (l >= CheckingLevel::Minimal) {
         // The count is asked for again on each call rather than cached, so it follows changes in
         // the port layout. With 2 inputs, indices 0 and 1 pass and index 2 is reported and
         // refused.
         auto count = clapAudioPortsCount(plugin, is_input);
         if (index >= count) {
            std::ostringstream msg;
            msg << "Host called clap_plugin_audio_ports.info() with an index out of bounds: "
                << index << " >= " << count;
            self.hostMisbehaving(msg.str());
            return false;
         }
      }

      return self.audioPortsInfo(index, is_input, info);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapAudioPortsConfigCount(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_audio_ports.config_count");
      return self.audioPortsConfigCount();
   }

   // Follows the same pattern as clapAudioPortsInfo(): a fresh count, then a strict bound, then
   // the handler. With no configs the count is 0 and each index is refused.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapAudioPortsGetConfig(const clap_plugin *plugin,
                                              uint32_t index,
                                              clap_audio_ports_config *config) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_audio_ports.get_config");

      if (l >= CheckingLevel::Minimal) {
         auto count = clapAudioPortsConfigCount(plugin);
         if (index >= count) {
            std::ostringstream msg;
            msg << "called clap_plugin_audio_ports.get_config with an index out of bounds: "
                << index << " >= " << count;
            self.hostMisbehaving(msg.str());
            return false;
         }
      }
      return self.audioPortsGetConfig(index, config);
   }

   // Selects a config by its id, not by its index. Whether the id exists is left to
   // audioPortsSetConfig().
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapAudioPortsSetConfig(const clap_plugin *plugin,
                                              clap_id config_id) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_audio_ports.set_config");

      if (l >= CheckingLevel::Minimal) {
         // The layout may change only while the plugin is inactive, because buffers and processing
         // were set up for the old one at activation. The host has to deactivate first.
         if (self.isActive()) {
            self.hostMisbehaving(
               "it is illegal to call clap_audio_ports.set_config if the plugin is active");
            return false;
         }
      }

      return self.audioPortsSetConfig(config_id);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapAudioPortsActivationCanActivateWhileProcessing(
      const clap_plugin_t *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_audio_ports_activation.can_activate_while_processing");

      return self.audioPortsActivationCanActivateWhileProcessing();
   }

   // Turns a single port on or off without changing the layout.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapAudioPortsActivationSetActive(const clap_plugin_t *plugin,
                                                        bool is_input,
                                                        uint32_t port_index,
                                                        bool is_active,
                                                        uint32_t sample_size) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_audio_ports_activation.set_active");

      if (l >= CheckingLevel::Minimal) {
         // An inactive plugin accepts this in any case. An active one accepts it only if it
         // declared that it can switch ports while processing; the short-circuit means that
         // question is asked only when it matters.
         if (self.isActive() && !self.audioPortsActivationCanActivateWhileProcessing()) {
            self.hostMisbehaving(
               "it is illegal to call clap_audio_ports_activation.set_active() if the plugin is "
               "active if "
               "clap_plugin_audio_ports_activation.can_activate_while_processing() returns false");
            return false;
         }
      }

      return self.audioPortsActivationSetActive(is_input, port_index, is_active, sample_size);
   }

   // Also the upper bound used by clapParamsInfo() for its index check.
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapParamsCount(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_params.count");

      return self.paramsCount();
   }

   //--------------------------------------//
   // clap_plugin_configurable_audio_ports //
   //--------------------------------------//

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapConfigurableAudioPortsCanApplyConfiguration(
      const clap_plugin_t *plugin,
      const clap_audio_port_configuration_request *requests,
      uint32_t request_count) noexcept {
      // Asks whether a set of port requests could be applied. The handler must only answer and not
      // change the layout, because clapConfigurableAudioPortsApplyConfiguration() calls it as a
      // cross-check.
      auto &self = from(plugin);
      auto methodName = "clap_plugin_configurable_audio_ports.can_apply_configuration";
      self.ensureMainThread(methodName);
      // Reports an active plugin but does not stop the call: unless the policy is Terminate, the
      // handler below still runs. clapAudioPortsSetConfig() by contrast refuses outright.
      self.ensureIsInactive(methodName);

      return self.configurableAudioPortsCanApplyConfiguration(requests, request_count);
   }

   // Applies the requested port configuration and, with checks enabled, verifies that the plugin's
   // prediction and its actual result agree.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapConfigurableAudioPortsApplyConfiguration(
      const clap_plugin_t *plugin,
      const clap_audio_port_configuration_request *requests,
      uint32_t request_count) noexcept {
      auto &self = from(plugin);
      auto methodName = "clap_plugin_configurable_audio_ports.apply_configuration";
      self.ensureMainThread(methodName);
      self.ensureIsInactive(methodName);

      // Left uninitialised on purpose of cost: it is written and read under the same checking
      // level condition, so with checks off it is never read.
      bool canApplyConfiguration;
      if (l >= CheckingLevel::Minimal) {
         // Has to be asked before applying, because afterwards the plugin is in the new layout and
         // might answer differently.
         canApplyConfiguration =
            self.configurableAudioPortsCanApplyConfiguration(requests, request_count);
      }

      bool applyConfigurationSuccess =
         self.configurableAudioPortsApplyConfiguration(requests, request_count);

      // The level test comes first so that the comparison is short-circuited when the prediction
      // was not made. A mismatch in either direction counts, such as predicted true and applied
      // false.
      if (l >= CheckingLevel::Minimal && canApplyConfiguration != applyConfigurationSuccess) {
         self._host.pluginMisbehaving(
            "Plugin's functions clap_plugin_configurable_audio_ports.can_apply_configuration and "
            "clap_plugin_configurable_audio_ports.apply_configuration returned different values "
            "for the same configuration.");
      }

      // The host gets the result of the actual attempt, also when it contradicts the prediction.
      return applyConfigurationSuccess;
   }

   //----------------------//
   // clap_plugin_surround //
   //----------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapSurroundIsChannelMaskSupported(const clap_plugin_t *plugin,
                                                         uint64_t channel_mask) noexcept {
      // The mask is handed over unchecked, including 0; the handler alone decides which
      // combinations it supports.
      auto &self = from(plugin);
      auto methodName = "clap_plugin_surround.is_channel_mask_supported";
      self.ensureMainThread(methodName);

      return self.isChannelMaskSupported(channel_mask);
   }

   // Fills a caller-owned array with one entry per channel and returns how many entries are valid.
   // The port index is not checked here, so getChannelMap() must handle an unknown port.
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapSurroundGetChannelMap(const clap_plugin_t *plugin,
                                                    bool is_input,
                                                    uint32_t port_index,
                                                    uint8_t *channel_map,
                                                    uint32_t channel_map_capacity) noexcept {
      auto &self = from(plugin);
      auto methodName = "clap_plugin_surround.get_channel_map";
      self.ensureMainThread(methodName);

      const uint32_t channel_count =
         self.getChannelMap(is_input, port_index, channel_map, channel_map_capacity);

      // Limits the count so the host does not read beyond its own array: if the handler returns 6
      // for a capacity of 2, the host is told 2. This corrects only the returned number, so the
      // handler itself must stop writing at the capacity.
      if (l >= CheckingLevel::Minimal && channel_count > channel_map_capacity) {
         self._host.pluginMisbehaving(
            "Plugin's functions clap_plugin_surround.get_channel_map cannot return a channel "
            "count greater than channel_map_capacity.");
         return channel_map_capacity;
      }

      return channel_count;
   }

   //--------------------//
   // clap_plugin_params //
   //--------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapParamsInfo(const clap_plugin *plugin,
                                     uint32_t param_index,
                                     clap_param_info *param_info) noexcept {
      // Used by the host and also by the parameter lookups below, which pass the address of
      // _plugin to go through the same checks.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_params.info");

      if (l >= CheckingLevel::Minimal) {
         // With checks enabled each call costs one extra count query, which adds up when the
         // lookups below walk through the parameters.
         auto count = clapParamsCount(plugin);
         if (param_index >= count) {
            std::ostringstream msg;
            msg << "called clap_plugin_params.info with an index out of bounds: " << param_index
                << " >= " << count;
            self.hostMisbehaving(msg.str());
            return false;
         }
      }

      const auto res = self.paramsInfo(param_index, param_info);

      // The index has passed the range check by now, so a failure is the plugin's own
      // inconsistency between its count and its info. It is reported at the Maximal level only,
      // and the false result is still returned.
      if (l >= CheckingLevel::Maximal && !res) {
         std::ostringstream os;
         os << "clap_plugin_params.info(" << param_index << ") failed";
         self._host.pluginMisbehaving(os.str());
      }

      return res;
   }

   // Reads a parameter by its stable id, not by its index.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapParamsValue(const clap_plugin *plugin,
                                      clap_id paramId,
                                      double *value) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_params.value");

      if (l >= CheckingLevel::Minimal) {
         // This validation searches the parameter list from the start, so with checks enabled
         // reading all values of a plugin grows with the square of the parameter count.
         if (!self.isValidParamId(paramId)) {
            std::ostringstream msg;
            msg << "clap_plugin_params.value called with invalid param_id: " << paramId;
            self.hostMisbehaving(msg.str());
            return false;
         }
      }

      const bool succeed = self.paramsValue(paramId, value);

      if (l >= CheckingLevel::Maximal) {
         clap_param_info info;
         if (self.getParamInfoForParamId(paramId, &info)) {
            if (*value < info.min_value || info.max_value < *value) {
               std::ostringstream msg;
               msg << "clap_plugin_params.value(" << paramId << ") = " << *value
                   << ", is out of range [" << info.min_value << " .. " << info.max_value << "]";
               self._host.pluginMisbehaving(msg.str());
            }
         }
      }

      return succeed;
   }

   // Lets the host exchange parameter changes without processing audio. The event inspection at
   // the Maximal level only reports: nothing is filtered, and paramsFlush() receives both lists
   // exactly as the host passed them.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapParamsFlush(const clap_plugin *plugin,
                                      const clap_input_events *in,
                                      const clap_output_events *out) noexcept {
      auto &self = from(plugin);
      // The required thread depends on the state: audio thread while active, main thread
      // otherwise. This way a flush never runs in parallel with process().
      self.ensureParamThread("clap_plugin_params.flush");

      if (l >= CheckingLevel::Maximal) {
         // A null list is reported here but still handed to paramsFlush() below if the policy lets
         // execution continue.
         if (!in)
            self.hostMisbehaving(
               "clap_plugin_params.flush called with an null input parameter change list");
         else {
            uint32_t N = in->size(in);
            // Inside this loop, continue ends only the inspection of the current event. The event
            // itself stays in the list.
            for (uint32_t i = 0; i < N; ++i) {
               auto ev = in->get(in, i);
               if (!ev) {
                  std::ostringstream msg;
                  msg << "clap_plugin_params.flush called null event inside the input list at "
                         "index: "
                      << i;
                  self.hostMisbehaving(msg.str());
                  continue;
               }

               // Type numbers have a meaning only within their event space, so both have to match.
               // An event from another space may carry the same number and be something else
               // entirely.
               const bool isCoreSpace = ev->space_id == CLAP_CORE_EVENT_SPACE_ID;
               const bool isParamEvent =
                  ev->type == CLAP_EVENT_PARAM_VALUE || ev->type == CLAP_EVENT_PARAM_MOD;
               if (!isCoreSpace || !isParamEvent) {
                  std::ostringstream msg;
                  msg << "host called clap_plugin_params.flush() with space_id = " << ev->space_id
                      << ", and type = " << ev->type
                      << " but this one must only contain CLAP_EVENT_PARAM_VALUE or "
                         "CLAP_EVENT_PARAM_MOD"
                         " event type from CLAP_CORE_EVENT_SPACE_ID.";
                  self.hostMisbehaving(msg.str());
                  continue;
               }

               // Permitted only because the checks above have left core parameter events alone;
               // the header says which struct follows it in memory.
               auto pev = reinterpret_cast<const clap_event_param_value *>(ev);

               // The id lookup is tied to the main thread and would itself be reported elsewhere.
               // While the plugin is active this method runs on the audio thread, so there the id
               // test is skipped.
               if (self._host.canUseThreadCheck() && self._host.isMainThread() &&
                   !self.isValidParamId(pev->param_id)) {
                  std::ostringstream msg;
                  msg << "clap_plugin_params.flush called unknown paramId: " << pev->param_id;
                  self.hostMisbehaving(msg.str());
                  continue;
               }

               clap_param_info info;
               if (self.getParamInfoForParamId(pev->param_id, &info)) {
                  if (pev->value < info.min_value || info.max_value < pev->value) {
                     std::ostringstream msg;
                     msg << "clap_plugin_params.flush() produced the value " << pev->value
                         << " for parameter " << pev->param_id << " which is out of bounds: ["
                         << info.min_value << " .. " << info.max_value << "]";
                     self._host.pluginMisbehaving(msg.str());
                  }
               }
            }
         }

         if (!out)
            self.hostMisbehaving(
               "clap_plugin_params.flush called with an null output parameter change list");
      }

      // Runs at each checking level, after the optional inspection.
      self.paramsFlush(in, out);
   }

   // Formats a given value, which need not be the parameter's current one, into a buffer owned by
   // the host.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapParamsValueToText(const clap_plugin *plugin,
                                            clap_id param_id,
                                            double value,
                                            char *display,
                                            uint32_t size) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_params.value_to_text");

      if (l >= CheckingLevel::Minimal) {
         if (!self.isValidParamId(param_id)) {
            std::ostringstream msg;
            msg << "clap_plugin_params.value_to_text called with invalid param_id: " << param_id;
            self.hostMisbehaving(msg.str());
            return false;
         }

         if (l >= CheckingLevel::Maximal) {
            clap_param_info info;
            if (self.getParamInfoForParamId(param_id, &info)) {
               if (value < info.min_value || info.max_value < value) {
                  std::ostringstream msg;
                  msg << "clap_plugin_params.value_to_text() the value " << value
                      << " for parameter " << param_id << " is out of bounds: [" << info.min_value
                      << " .. " << info.max_value << "]";
                  self.hostMisbehaving(msg.str());
               }
            }
         }

         // Tested here so that paramsValueToText() can write to the buffer without a null check of
         // its own while checks are enabled.
         if (!display) {
            self.hostMisbehaving(
               "clap_plugin_params.value_to_text called with a null display pointer");
            return false;
         }

         // A buffer of one char has room for the terminating zero only, so no text could be
         // returned; the smallest accepted size is 2.
         if (size <= 1) {
            self.hostMisbehaving(
               "clap_plugin_params.value_to_text called with a empty buffer (less "
               "than one character)");
            return false;
         }
      }

      return self.paramsValueToText(param_id, value, display, size);
   }

   // Parses text into a value. It writes the result for the host but does not set the parameter.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapParamsTextToValue(const clap_plugin *plugin,
                                            clap_id param_id,
                                            const char *display,
                                            double *value) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_params.text_to_value");

      if (l >= CheckingLevel::Minimal) {
         if (!self.isValidParamId(param_id)) {
            std::ostringstream msg;
            msg << "clap_plugin_params.text_to_value called with invalid param_id: " << param_id;
            self.hostMisbehaving(msg.str());
            return false;
         }

         if (!display) {
            self.hostMisbehaving(
               "clap_plugin_params.text_to_value called with a null display pointer");
            return false;
         }

         if (!value) {
            self.hostMisbehaving(
               "clap_plugin_params.text_to_value called with a null value pointer");
            return false;
         }
      }

      // Leaves at once on failure, because *value may not have been written and must not be
      // inspected further down.
      if (!self.paramsTextToValue(param_id, display, value))
         return false;

      if (l >= CheckingLevel::Maximal) {
         clap_param_info info;
         if (self.getParamInfoForParamId(param_id, &info)) {
            if (*value < info.min_value || info.max_value < *value) {
               std::ostringstream msg;
               msg << "clap_plugin_params.text_to_value() produced the value " << value
                   << " for parameter " << param_id << " which is out of bounds: ["
                   << info.min_value << " .. " << info.max_value << "]";
               self._host.pluginMisbehaving(msg.str());
            }
         }
      }
      return true;
   }

   // Linear search from an id to its position. With ids 10, 20 and 30, looking up 20 gives 1 and
   // looking up 99 gives -1. If two parameters share an id, the lower index wins. Restricted to
   // the main thread, like the queries it uses.
   template <MisbehaviourHandler h, CheckingLevel l>
   int32_t Plugin<h, l>::getParamIndexForParamId(clap_id param_id) const noexcept {
      checkMainThread();

      const auto count = paramsCount();
      clap_param_info info;
      for (uint32_t i = 0; i < count; ++i) {
         // A parameter whose info cannot be read is passed over, so one failing entry does not
         // hide those after it.
         if (!clapParamsInfo(&_plugin, i, &info))
            continue;

         if (info.id == param_id)
            return static_cast<int32_t>(i);
      }

      // Covers an empty parameter list as well. Callers have to test for -1 before using the
      // result as an index.
      return -1;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::getParamInfoForParamId(clap_id paramId,
                                             clap_param_info *info) const noexcept {
      checkMainThread();

      const auto count = paramsCount();
      for (uint32_t i = 0; i < count; ++i)
         if (!clapParamsInfo(&_plugin, i, info) && info->id == paramId)
            return true;

      return false;
   }

   // An id counts as valid if some parameter currently reports it. The full search runs on each
   // call, which is why the entry points use it only when checks are enabled.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::isValidParamId(clap_id param_id) const noexcept {
      checkMainThread();

      return getParamIndexForParamId(param_id) != -1;
   }

   //------------------------------//
   // clap_plugin_param_indication //
   //------------------------------//

   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapParamIndicationSetMapping(const clap_plugin_t *plugin,
                                                    clap_id param_id,
                                                    bool has_mapping,
                                                    const clap_color_t *color,
                                                    const char *label,
                                                    const char *description) noexcept {
      // Tells the plugin that a hardware control was mapped to a parameter or unmapped from it,
      // for display purposes.
      auto &self = from(plugin);
      // This check prints to stderr and does not name the method, unlike ensureMainThread(), which
      // reports to the host log.
      self.checkMainThread();

      if (l >= CheckingLevel::Minimal) {
         if (!self.isValidParamId(param_id)) {
            std::ostringstream msg;
            msg << "clap_plugin_param_indication.set_mapping() called with invalid param_id: "
                << param_id;
            self.hostMisbehaving(msg.str());
            return;
         }
      }

      // Colour, label and description are forwarded as received, so the handler has to be ready
      // for null pointers.
      self.paramIndicationSetMapping(param_id, has_mapping, color, label, description);
   }

   // Passes on how the host currently automates a parameter. Only the id is validated; an unknown
   // automation_state reaches the handler.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapParamIndicationSetAutomation(const clap_plugin_t *plugin,
                                                       clap_id param_id,
                                                       uint32_t automation_state,
                                                       const clap_color_t *color) noexcept {
      auto &self = from(plugin);
      self.checkMainThread();

      if (l >= CheckingLevel::Minimal) {
         if (!self.isValidParamId(param_id)) {
            std::ostringstream msg;
            msg << "clap_plugin_param_indication.set_automation() called with invalid param_id: "
                << param_id;
            self.hostMisbehaving(msg.str());
            return;
         }
      }

      self.paramIndicationSetAutomation(param_id, automation_state, color);
   }

   //----------------------------//
   // clap_plugin_remote_controls //
   //----------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapRemoteControlsPageCount(const clap_plugin *plugin) noexcept {
      // Also used by clapRemoteControlsPageGet() as the bound for its index.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_remote_controls.page_count");

      return self.remoteControlsPageCount();
   }

   // Fetches a page by index. With 3 pages, index 2 is the last one accepted; index 3 is reported
   // and refused before the handler could write to the page struct.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapRemoteControlsPageGet(const clap_plugin *plugin,
                                                uint32_t page_index,
                                                clap_remote_controls_page *page) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_remote_controls.page_info");

      if (l >= CheckingLevel::Minimal) {
         uint32_t count = clapRemoteControlsPageCount(plugin);
         if (page_index >= count) {
            std::ostringstream msg;
            msg << "Host called clap_plugin_remote_controls.page_info() with an index out of "
                   "bounds: "
                << page_index << " >= " << count;
            self.hostMisbehaving(msg.str());
            return false;
         }
      }

      return self.remoteControlsPageGet(page_index, page);
   }

   //------------------------//
   // clap_plugin_note_ports //
   //------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapNotePortsCount(const clap_plugin *plugin, bool is_input) noexcept {
      // Like audio ports, note ports are numbered separately for each direction.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_note_port.count");
      return self.notePortsCount(is_input);
   }

   // The count must be taken for the same direction as the index: with 1 input and no output,
   // index 0 is valid for inputs only.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapNotePortsInfo(const clap_plugin *plugin,
                                        uint32_t index,
                                        bool is_input,
                                        clap_note_port_info *info) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_note_ports.info");

      if (l >= CheckingLevel::Minimal) {
         auto count = clapNotePortsCount(plugin, is_input);
         if (index >= count) {
            std::ostringstream msg;
            msg << "Host called clap_plugin_note_ports.info() with an index out of bounds: "
                << index << " >= " << count;
            self.hostMisbehaving(msg.str());
            return false;
         }
      }

      return self.notePortsInfo(index, is_input, info);
   }

   //-----------------------//
   // clap_plugin_note_name //
   //-----------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapNoteNameCount(const clap_plugin *plugin) noexcept {
      // A count of 0 is a regular answer and makes clapNoteNameGet() refuse each index.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_note_name.count");
      return self.noteNameCount();
   }

   // The bound is read again at the time of the call, so a host that kept an old count after the
   // names changed gets false instead of an entry that is gone.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapNoteNameGet(const clap_plugin *plugin,
                                      uint32_t index,
                                      clap_note_name *note_name) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_note_name.get");

      if (l >= CheckingLevel::Minimal) {
         auto count = clapNoteNameCount(plugin);
         if (index >= count) {
            std::ostringstream msg;
            msg << "host called clap_plugin_note_name.get with an index out of bounds: " << index
                << " >= " << count;
            self.hostMisbehaving(msg.str());
            return false;
         }
      }

      return self.noteNameGet(index, note_name);
   }

   //------------------------//
   // clap_plugin_event_loop //
   //------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapOnTimer(const clap_plugin *plugin, clap_id timer_id) noexcept {
      // Dispatches a timer tick on the main thread. One entry point serves all timers of the
      // instance, told apart by timer_id.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_timer_support.on_timer");

      if (l >= CheckingLevel::Minimal) {
         // Only the reserved invalid id is filtered. An id the plugin has never registered, or one
         // it has already removed, still arrives at onTimer().
         if (timer_id == CLAP_INVALID_ID) {
            self.hostMisbehaving(
               "Host called clap_plugin_timer_support.on_timer with an invalid timer_id");
            return;
         }
      }

      self.onTimer(timer_id);
   }

   // The flags say which events are ready on the descriptor. Neither argument is checked, so
   // onPosixFd() has to recognise its own descriptors.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapOnPosixFd(const clap_plugin *plugin,
                                    int fd,
                                    clap_posix_fd_flags_t flags) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_event_loop.on_fd");

      self.onPosixFd(fd, flags);
   }

   //------------------------//
   // clap_plugin_voice_info //
   //------------------------//

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapVoiceInfoGet(const clap_plugin *plugin, clap_voice_info *info) noexcept {
      // Reports the polyphony of an instrument.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_voice_info.get");

      if (l >= CheckingLevel::Minimal) {
         // Voices may be allocated during activation, so before that there is no dependable answer
         // and the query is refused rather than answered with a guess.
         if (!self._isActive) {
            self.hostMisbehaving(
               "clap_plugin_voice_info.get() requires the plugin to be activated");
            return false;
         }
      }

      return self.voiceInfoGet(info);
   }

   //-----------------//
   // clap_plugin_gui //
   //-----------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiGetSize(const clap_plugin *plugin,
                                     uint32_t *width,
                                     uint32_t *height) noexcept {
      // The GUI entry points that need a window test _isGuiCreated first. That flag is set by
      // clapGuiCreate() and cleared by clapGuiDestroy().
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.size");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving("clap_plugin_gui.size() was called without a prior call to "
                                 "clap_plugin_gui.create()");
            return false;
         }
      }

      // On failure the output values are not looked at, since the handler may have left them
      // unset.
      if (!self.guiGetSize(width, height))
         return false;

      // Self-test of the plugin: a size it reports must be one that guiAdjustSize() can handle. It
      // makes sense only for resizable windows.
      if (l >= CheckingLevel::Maximal && self.guiCanResize()) {
         // Works on copies, because guiAdjustSize() changes its arguments and the host must
         // receive the size as guiGetSize() gave it.
         uint32_t testWidth = *width;
         uint32_t testHeight = *height;

         if (!self.guiAdjustSize(&testWidth, &testHeight))
            self._host.pluginMisbehaving(
               "the plugin claims to be resizable but the value returned"
               " by guiGetSize() needs can't be adjusted using guiAdjustSize()");
      }

      return true;
   }

   // The answer is available only while a GUI exists; before creation the host gets false even
   // from a resizable plugin.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiCanResize(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.can_resize");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving("clap_plugin_gui.can_resize() was called without a prior call to "
                                 "clap_plugin_gui.create()");
            return false;
         }
      }

      return self.guiCanResize();
   }

   // Returns false both when no GUI exists and when the plugin has no hints to give, so the host
   // should not read the struct in either case.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiGetResizeHints(const clap_plugin_t *plugin,
                                            clap_gui_resize_hints_t *hints) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.get_resize_hints");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving(
               "clap_plugin_gui.get_resize_hints() was called without a prior call to "
               "clap_plugin_gui.create()");
            return false;
         }
      }

      return self.guiGetResizeHints(hints);
   }

   // Turns a size wanted by the host into the nearest one the plugin accepts. It only calculates;
   // the window is resized by clapGuiSetSize(). Width and height serve as both input and output.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiAdjustSize(const clap_plugin *plugin,
                                        uint32_t *width,
                                        uint32_t *height) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.adjust_size");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving("clap_plugin_gui.adjust_size() was called without a prior call to "
                                 "clap_plugin_gui.create()");
            return false;
         }
      }

      // Saved before the handler overwrites them, so that the stability message can show the
      // original request.
      const uint32_t inputWidth = *width;
      const uint32_t inputHeight = *height;

      if (!self.guiAdjustSize(width, height))
         return false;

      // Adjusting an adjusted size must change nothing, or the window would creep while the host
      // drags it. If (405, 300) becomes (400, 300), a second pass has to give (400, 300) again; a
      // result like (395, 296) is reported as unstable.
      if (l >= CheckingLevel::Maximal) {
         uint32_t testWidth = *width;
         uint32_t testHeight = *height;

         if (!self.guiAdjustSize(&testWidth, &testHeight)) {
            self._host.pluginMisbehaving(
               "clap_plugin_gui.adjust_size() failed when called with adjusted values");
            // The first adjustment succeeded and its result is already in place, so the host still
            // gets true; the problem is only logged.
            return true;
         }

         if (testWidth != *width || testHeight != *height) {
            std::ostringstream os;
            os << "clap_plugin_gui.adjust_size() isn't stable:" << std::endl
               << "  (" << inputWidth << ", " << inputHeight << ") -> (" << *width << ", "
               << *height << ")" << std::endl
               << "  (" << *width << ", " << *height << ") -> (" << testWidth << ", " << testHeight
               << ")" << std::endl
               << "  !! Check you're rounding math!";
            self._host.pluginMisbehaving(os.str());
         }
      }

      return true;
   }

   // Applies a size that the host should have passed through clapGuiAdjustSize() beforehand.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiSetSize(const clap_plugin *plugin,
                                     uint32_t width,
                                     uint32_t height) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.set_size");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving("clap_plugin_gui.set_size() was called without a prior call to "
                                 "clap_plugin_gui.create()");
            return false;
         }

         // A fixed-size GUI refuses each new size here, even if it equals the current one.
         if (!self.guiCanResize()) {
            self.hostMisbehaving(
               "clap_plugin_gui.set_size() was called but the gui is not resizable");
            return false;
         }

         uint32_t testWidth = width;
         uint32_t testHeight = height;

         // Compares the requested size with what the plugin would make of it. For a plugin that
         // snaps to multiples of 10, a request for 405x300 is reported because the adjusted width
         // is 400. If the adjustment itself fails, nothing is reported.
         if (self.guiAdjustSize(&testWidth, &testHeight) &&
             (width != testWidth || height != testHeight)) {
            std::ostringstream os;
            os << "clap_plugin_gui.set_size() was called with a size which was not adjusted by "
                  "clap_plugin_gui.adjust_size(): "
               << width << "x" << height << " vs " << testWidth << "x" << testHeight;
            self.hostMisbehaving(os.str());
         }
      }

      // Receives the size as requested, not the adjusted copy, so guiSetSize() must cope with a
      // size it would have rounded.
      return self.guiSetSize(width, height);
   }

   // Only the existence of the GUI is checked, not the factor, so guiSetScale() has to reject
   // values it cannot use. False tells the host that the scale was not applied.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiSetScale(const clap_plugin *plugin, double scale) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.set_scale");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving("clap_plugin_gui.set_scale() was called without a prior call to "
                                 "clap_plugin_gui.create()");
            return false;
         }
      }

      return self.guiSetScale(scale);
   }

   // Visibility is not tracked in this class: showing a GUI that is already visible reaches
   // guiShow() again.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiShow(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.show");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving("clap_plugin_gui.show() was called without a prior call to "
                                 "clap_plugin_gui.create()");
            return false;
         }
      }

      return self.guiShow();
   }

   // Hiding keeps the GUI alive. _isGuiCreated stays true, so it can be shown again without being
   // created anew.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiHide(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.hide");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving("clap_plugin_gui.hide() was called without a prior call to "
                                 "clap_plugin_gui.create()");
            return false;
         }
      }

      return self.guiHide();
   }

   // Needs no GUI, since the host asks this to decide which api and window mode to pass to
   // clapGuiCreate().
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiIsApiSupported(const clap_plugin *plugin,
                                            const char *api,
                                            bool isFloating) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.is_api_supported");

      return self.guiIsApiSupported(api, isFloating);
   }

   // Gives the plugin's favourite through two output values. They are meaningful only if the
   // result is true.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiGetPreferredApi(const clap_plugin_t *plugin,
                                             const char **api,
                                             bool *isFloating) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.get_preferred_api");

      return self.guiGetPreferredApi(api, isFloating);
   }

   // Opens the GUI in one of two modes. A floating window is the plugin's own and may later get a
   // transient parent; otherwise the host embeds it through clapGuiSetParent(). The chosen mode
   // decides which of those calls is accepted.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiCreate(const clap_plugin *plugin,
                                    const char *api,
                                    bool isFloating) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.create");

      if (l >= CheckingLevel::Minimal) {
         // One GUI per instance. The existing one is left untouched and the host has to destroy it
         // before creating another.
         if (self._isGuiCreated) {
            self.hostMisbehaving(
               "clap_plugin_gui.create() was called while the plugin gui was already created");
            return false;
         }

         // An embedded window has to match the windowing api of its parent, so the api must be
         // named. For a floating window null is accepted.
         if (!isFloating && !api) {
            self.hostMisbehaving(
               "clap_plugin_gui.create() was called with a null api and a non floating window");
            return false;
         }
      }

      // Stored before guiCreate() runs, so the handler already finds the mode it is being created
      // in. If it fails these values remain, but _isGuiCreated stays false and the next create
      // overwrites them.
      self._guiApi = api;
      self._isGuiFloating = isFloating;
      // Not embedded yet, even for the non-floating mode; this becomes true once
      // clapGuiSetParent() has succeeded.
      self._isGuiEmbedded = false;

      if (!self.guiCreate(api, isFloating))
         return false;

      self._isGuiCreated = true;
      return true;
   }

   // Closes the GUI and resets its mode. clapDestroy() calls it as well, for a host that left the
   // GUI open.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapGuiDestroy(const clap_plugin *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.destroy");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving(
               "clap_plugin_gui.destroy() was called while the plugin gui not created");
            return;
         }
      }

      // The handler goes first, so it can still see whether the window was floating or embedded
      // while it releases it.
      self.guiDestroy();
      self._isGuiCreated = false;
      self._isGuiEmbedded = false;
      self._isGuiFloating = false;
   }

   // Embeds the GUI in a window of the host. It applies to the non-floating mode, while
   // clapGuiSetTransient() serves the floating one.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiSetParent(const clap_plugin *plugin,
                                       const clap_window *window) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.set_parent");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving(
               "clap_plugin_gui.set_parent() was called while the plugin gui was not created");
            return false;
         }

         if (self._isGuiFloating) {
            self.hostMisbehaving("clap_plugin_gui.set_parent() was called while the plugin gui is "
                                 "a floating window, use set_transient() instead");
            return false;
         }
      }

      // A failed attempt leaves _isGuiEmbedded as it was, so the host can try again with another
      // window.
      if (!self.guiSetParent(window))
         return false;

      self._isGuiEmbedded = true;
      return true;
   }

   // Names the host window that a floating GUI should stay above. It does not embed anything, so
   // no flag changes here.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapGuiSetTransient(const clap_plugin *plugin,
                                          const clap_window *window) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.set_transient");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving(
               "clap_plugin_gui.set_transient() was called while the plugin gui was not created");
            return false;
         }

         if (!self._isGuiFloating) {
            self.hostMisbehaving("clap_plugin_gui.set_transient() was called while the plugin gui "
                                 "isn't a floating window, use set_parent() instead");
            return false;
         }
      }

      return self.guiSetTransient(window);
   }

   // Meaningful only for floating windows, as an embedded GUI has no title bar of its own. The
   // order of the checks means that a missing GUI is reported before a wrong mode, and a wrong
   // mode before a null title.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapGuiSuggestTitle(const clap_plugin *plugin, const char *title) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_gui.suggest_title");

      if (l >= CheckingLevel::Minimal) {
         if (!self._isGuiCreated) {
            self.hostMisbehaving(
               "clap_plugin_gui.suggest_title() was called without a prior call to "
               "clap_plugin_gui.create()");
            return;
         }

         if (!self._isGuiFloating) {
            self.hostMisbehaving(
               "clap_plugin_gui.suggest_title() but the gui was not created as a floating window");
            return;
         }

         if (!title) {
            self.hostMisbehaving("clap_plugin_gui.suggest_title() was called with a null title");
            return;
         }
      }

      return self.guiSuggestTitle(title);
   }

   //--------------------------//
   // clap_plugin_context_menu //
   //--------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapContextMenuPopulate(const clap_plugin_t *plugin,
                                              const clap_context_menu_target_t *target,
                                              const clap_context_menu_builder_t *builder) noexcept {
      // Adds the plugin's entries to a menu that the host is building. The builder belongs to the
      // host, so the handler should use it only during this call.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_context_menu.populate");

      return self.contextMenuPopulate(target, builder);
   }

   // Runs the entry the user picked. The action_id is one that contextMenuPopulate() gave out, and
   // the handler must recognise it, because it is not checked here.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapContextMenuPerform(const clap_plugin_t *plugin,
                                             const clap_context_menu_target_t *target,
                                             clap_id action_id) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_context_menu.perform");

      return self.contextMenuPerform(target, action_id);
   }

   //--------------------------------//
   // clap_plugin_resource_directory //
   //--------------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapResourceDirectorySetDirectory(const clap_plugin_t *plugin,
                                                        const char *path,
                                                        bool is_shared) noexcept {
      // Path and sharing flag are forwarded unchecked. With a shared directory the handler must
      // expect files that other plugin instances have put there.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_resource_directory.set_directory");
      self.resourceDirectorySetDirectory(path, is_shared);
   }

   // The flag distinguishes collecting all resources from collecting a smaller selection; which
   // files belong to that selection is up to the handler.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapResourceDirectoryCollect(const clap_plugin_t *plugin, bool all) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_resource_directory.collect");
      self.resourceDirectoryCollect(all);
   }

   // Read together with clapResourceDirectoryGetFilePath(), which takes an index below this count.
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapResourceDirectoryGetFilesCount(const clap_plugin_t *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_resource_directory.get_files_count");
      return self.resourceDirectoryGetFilesCount();
   }

   // Neither the index nor the buffer is compared with anything here, so the handler has to check
   // the index against its own file count and keep within path_size.
   template <MisbehaviourHandler h, CheckingLevel l>
   int32_t Plugin<h, l>::clapResourceDirectoryGetFilePath(const clap_plugin_t *plugin,
                                                          uint32_t index,
                                                          char *path,
                                                          uint32_t path_size) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_resource_directory.get_file_path");
      return self.resourceDirectoryGetFilePath(index, path, path_size);
   }

   //------------------//
   // clap_plugin_undo //
   //------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapUndoDeltaGetDeltaProperties(
      const clap_plugin_t *plugin, clap_undo_delta_properties_t *properties) noexcept {
      // The properties tell the host whether it can store deltas at all and in which format, so it
      // should ask for them before using undo or redo.
      auto &self = from(plugin);
      self.ensureMainThread("clap_undo_delta.get_delta_properties");
      return self.undoDeltaGetDeltaProperties(properties);
   }

   // Lets the host find out whether deltas saved earlier, perhaps in another format version, can
   // still be replayed by this plugin.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapUndoDeltaCanUseDeltaFormatVersion(const clap_plugin_t *plugin,
                                                            clap_id format_version) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_undo_delta.can_use_delta_format_version");
      return self.undoDeltaCanUseDeltaFormatVersion(format_version);
   }

   // Takes the plugin back across one change. The delta is an opaque block that the plugin
   // produced itself; its size and version come along so that the handler can verify both before
   // reading it.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapUndoDeltaUndo(const clap_plugin_t *plugin,
                                        clap_id format_version,
                                        const void *delta,
                                        size_t delta_size) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_undo_delta.undo");
      return self.undoDeltaUndo(format_version, delta, delta_size);
   }

   // Applies the same kind of block in the forward direction. False means the change was not
   // redone, so the host must not assume the new state.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapUndoDeltaRedo(const clap_plugin_t *plugin,
                                        clap_id format_version,
                                        const void *delta,
                                        size_t delta_size) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_undo_delta.redo");
      return self.undoDeltaRedo(format_version, delta, delta_size);
   }

   // Host to plugin notification, useful for enabling an undo button in the GUI; it does not
   // perform an undo.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapUndoContextSetCanUndo(const clap_plugin_t *plugin,
                                                bool can_undo) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_undo.set_can_undo");
      self.undoContextSetCanUndo(can_undo);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapUndoContextSetCanRedo(const clap_plugin_t *plugin,
                                                bool can_redo) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_undo_context.set_can_redo");
      self.undoContextSetCanRedo(can_redo);
   }

   // Names the step that an undo would revert. The pointer is forwarded as it is, so a handler
   // that wants to keep the text should copy it.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapUndoContextSetUndoName(const clap_plugin_t *plugin,
                                                 const char *name) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_undo_context.set_undo_name");
      self.undoContextSetUndoName(name);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapUndoContextSetRedoName(const clap_plugin_t *plugin,
                                                 const char *name) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_undo_context.set_redo_name");
      self.undoContextSetRedoName(name);
   }

   //------------------//
   // clap_plugin_undo //
   //------------------//

   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapProjectLocationSet(const clap_plugin_t *plugin,
                                             const clap_project_location_element_t *path,
                                             uint32_t num_elements) noexcept {
      // Receives the place of the plugin within the project as an array of path elements.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_location.set_location");

      if (l >= CheckingLevel::Minimal) {
         if (!path) {
            self.hostMisbehaving(
               "clap_plugin_location.set_location() was called without a null path!");
            return;
         }

         // An empty path carries no location, so the handler can rely on at least one element
         // while checks are enabled.
         if (num_elements == 0) {
            self.hostMisbehaving(
               "clap_plugin_location.set_location() was called without any path elements!");
            return;
         }
      }

      self.projectLocationSet(path, num_elements);
   }

   //--------------------------------------//
   // clap_plugin_gain_adjustment_metering //
   //--------------------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   double Plugin<h, l>::clapGainAdjustmentMeteringGet(const clap_plugin_t *plugin) noexcept {
      // A meter value read on the audio thread, unlike most extension queries in this class.
      auto &self = from(plugin);
      self.ensureAudioThread("clap_plugin_gain_adjustment_meterig.get");

      const double gain = self.gainAdjustmentMeteringGet();
      if (l >= CheckingLevel::Minimal) {
         // NaN would spread through whatever the host computes for its meter, so it is reported
         // and replaced by 0, meaning no adjustment. Infinite values are not caught here.
         if (std::isnan(gain)) {
            self.pluginMisbehaving("clap_plugin_gain_adjustment_meterig.get() returned NaN");
            return 0;
         }
      }
      return gain;
   }

   //--------------------------------//
   // clap_plugin_mini_curve_display //
   //--------------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapMiniCurveDisplayRender(const clap_plugin_t *plugin,
                                                     clap_mini_curve_display_curve_data_t *curves,
                                                     uint32_t curves_size) noexcept {
      // Fills up to curves_size entries and returns a count.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_mini_curve_display.render");

      if (l >= CheckingLevel::Minimal) {
         if (!curves) {
            self.hostMisbehaving(
               "clap_plugin_mini_curve_display.render() called with null data pointer!!!");
            // The return type is uint32_t, so false turns into 0 and the host reads it as no curve
            // rendered. The same holds for the empty array below.
            return false;
         }

         if (curves_size == 0) {
            self.hostMisbehaving("clap_plugin_mini_curve_display.render() called an empty data "
                                 "array, meaningless...");
            return false;
         }
      }

      return self.miniCurveDisplayRender(curves, curves_size);
   }

   // Tells the plugin whether its curve is being shown at the moment, so it can avoid work for a
   // display that nobody sees.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::clapMiniCurveDisplaySetObserved(const clap_plugin_t *plugin,
                                                      bool is_observed) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_mini_curve_display.set_observed");

      self.miniCurveDisplaySetObserved(is_observed);
   }

   // Reports how many curves the plugin offers; the axis name query uses the same handler for its
   // bound.
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::clapMiniCurveDisplayGetCurveCount(const clap_plugin_t *plugin) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_mini_curve_display.get_curve_count");

      return self.miniCurveDisplayGetCurveCount();
   }

   // Writes the two axis names of one curve into separate buffers that share one capacity, so
   // name_capacity applies to each buffer and not to their sum.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapMiniCurveDisplayGetAxisName(const clap_plugin_t *plugin,
                                                      uint32_t curve_index,
                                                      char *x_name,
                                                      char *y_name,
                                                      uint32_t name_capacity) noexcept {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_mini_curve_display.get_axis_name");

      if (l >= CheckingLevel::Minimal) {
         if (!x_name || !y_name) {
            self.hostMisbehaving(
               "clap_plugin_mini_curve_display.get_axis_name() called with null name pointer(s)");
            return false;
         }

         // Asks the handler directly instead of going through the entry point, which avoids
         // repeating the thread check. With one curve only index 0 is accepted.
         const auto curve_count = self.miniCurveDisplayGetCurveCount();
         if (curve_index >= curve_count) {
            std::ostringstream os;
            os << "clap_plugin_mini_curve_display.get_axis_name() called with curve_index = "
               << curve_index << ", while the curve count is " << curve_count;
            self.hostMisbehaving(os.str());
            return false;
         }
      }

      return self.miniCurveDisplayGetAxisName(curve_index, x_name, y_name, name_capacity);
   }

   //--------------------------------//
   // clap_plugin_mini_curve_display //
   //--------------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   int32_t
   Plugin<h, l>::clapWebviewGetUri(const clap_plugin_t *plugin, char *uri, uint32_t uri_capacity) {
      // The signed result leaves room for a negative error value besides a length. The capacity is
      // passed along and has to be respected by the handler.
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_webview.get_uri");
      return self.webviewGetUri(uri, uri_capacity);
   }

   // Delivers one resource of the web page in two parts: its mime type goes into a bounded buffer,
   // its content into the host's stream. This avoids having to know the size of the content in
   // advance.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapWebviewGetResource(const clap_plugin_t *plugin,
                                             const char *path,
                                             char *mime,
                                             uint32_t mime_capacity,
                                             const clap_ostream_t *data_stream) {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_webview.get_resource");
      return self.webviewGetResource(path, mime, mime_capacity, data_stream);
   }

   // Takes a message from the web page as raw bytes with an explicit size; it need not end with a
   // zero, so the handler must not treat it as a C string.
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Plugin<h, l>::clapWebviewReceive(const clap_plugin_t *plugin,
                                         const void *buffer,
                                         uint32_t size) {
      auto &self = from(plugin);
      self.ensureMainThread("clap_plugin_webview.receive");
      return self.webviewReceive(buffer, size);
   }

   /////////////
   // Logging //
   /////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::log(clap_log_severity severity, const char *msg) const noexcept {
      // The local copy goes out before the host is involved, so the message is not lost if the
      // host's logging fails or the process ends right after.
      logTee(severity, msg);
      _host.log(severity, msg);
   }

   // For mistakes of the host. The message is logged before the process may be ended, so the
   // reason can be found. Under a policy other than Terminate this returns, which is why callers
   // follow it with their own return value or carry on deliberately.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::hostMisbehaving(const char *msg) const noexcept {
      log(CLAP_LOG_HOST_MISBEHAVING, msg);

      if (h == MisbehaviourHandler::Terminate)
         std::terminate();
   }

   // The counterpart for mistakes of the plugin itself. It differs only in the log severity, which
   // tells the reader of the log which side to look at.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::pluginMisbehaving(const char *msg) const noexcept {
      log(CLAP_LOG_PLUGIN_MISBEHAVING, msg);

      if (h == MisbehaviourHandler::Terminate)
         std::terminate();
   }

   /////////////////////
   // Thread Checking //
   /////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::checkMainThread() const noexcept {
      // This group works in pairs: the check methods print a general message to stderr, while the
      // ensure methods blame the host by method name through hostMisbehaving(). None of them
      // prevents the caller from continuing unless the policy is Terminate.
      if (l == CheckingLevel::None)
         return;

      // If the host offers no thread check, the thread is unknown and the code gives it the
      // benefit of the doubt.
      if (!_host.canUseThreadCheck() || _host.isMainThread())
         return;

      std::cerr << "thread-error: this code must be running on the main thread" << std::endl;

      if (h == MisbehaviourHandler::Terminate)
         std::terminate();
   }

   // Asks the host whether this is an audio thread instead of comparing thread ids, because the
   // host may move audio processing between several threads.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::checkAudioThread() const noexcept {
      if (l == CheckingLevel::None)
         return;

      if (!_host.canUseThreadCheck() || _host.isAudioThread())
         return;

      std::cerr << "thread-error: this code must be running on the audio thread" << std::endl;

      if (h == MisbehaviourHandler::Terminate)
         std::terminate();
   }

   // Parameter access belongs to the audio thread while the plugin is active and to the main
   // thread while it is not.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::checkParamThread() const noexcept {
      if (l == CheckingLevel::None)
         return;

      if (isActive())
         checkAudioThread();
      else
         checkMainThread();
   }

   // Version of checkParamThread() for calls that come from the host; clapParamsFlush() relies on
   // it.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::ensureParamThread(const char *method) const noexcept {
      if (l == CheckingLevel::None)
         return;

      if (isActive())
         ensureAudioThread(method);
      else
         ensureMainThread(method);
   }

   // Used at the start of most entry points. The method name is passed without parentheses, since
   // the message adds them.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::ensureMainThread(const char *method) const noexcept {
      if (l == CheckingLevel::None)
         return;

      if (!_host.canUseThreadCheck() || _host.isMainThread())
         return;

      // The text is assembled only after the check has failed, so a correct call pays for no
      // string work.
      std::ostringstream msg;
      msg << "Host called the method " << method
          << "() on wrong thread! It must be called on main thread!";
      hostMisbehaving(msg.str());
   }

   // Guards the processing calls. The success path allocates nothing, which matters because it
   // runs once per audio block.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::ensureAudioThread(const char *method) const noexcept {
      if (l == CheckingLevel::None)
         return;

      if (!_host.canUseThreadCheck() || _host.isAudioThread())
         return;

      std::ostringstream msg;
      msg << "Host called the method " << method
          << "() on wrong thread! It must be called on audio thread!";
      hostMisbehaving(msg.str());
   }

   ////////////////////
   // General Checks //
   ////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::ensureIsInactive(const char *methodName) const noexcept {
      // Reports a violation but gives the caller no result, so a caller that has to refuse the
      // operation must test isActive() itself.
      if (l == CheckingLevel::None)
         return;

      if (!isActive())
         return;

      std::ostringstream msg;
      msg << "it is illegal to call " << methodName << "() while the plugin is active!";
      hostMisbehaving(msg.str());
   }

   // Mirror image of ensureIsInactive(), with the same limits: it reports and returns.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::ensureIsActive(const char *methodName) const noexcept {
      if (l == CheckingLevel::None)
         return;

      if (isActive())
         return;

      std::ostringstream msg;
      msg << "it is illegal to call " << methodName << "() while the plugin is not active!";
      hostMisbehaving(msg.str());
   }

   ///////////////
   // Utilities //
   ///////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   Plugin<h, l> &Plugin<h, l>::from(const clap_plugin *plugin, bool requireInitialized) noexcept {
      // Turns the host's C pointer back into the C++ object stored in plugin_data by the
      // constructor. With checks disabled it is just the cast, and the pointers are then trusted
      // to be valid.
      if (l >= CheckingLevel::Minimal) {
         if (!plugin) {
            std::cerr << "called with a null clap_plugin pointer!" << std::endl;
            // Ends the process under either policy: without an instance there is no log to report
            // to and no object to return a reference to.
            std::terminate();
         }

         // Also has to be fatal, for the same reason; the field is set in the constructor, so a
         // null here means it was overwritten.
         if (!plugin->plugin_data) {
            std::cerr << "called with a null clap_plugin->plugin_data pointer! The host must never "
                         "change this pointer!"
                      << std::endl;
            std::terminate();
         }

         auto &self = *static_cast<Plugin *>(plugin->plugin_data);
         // The object itself exists, so this case can use the normal report. Under a lenient
         // policy the reference is returned all the same, and the entry point goes on with an
         // uninitialised plugin.
         if (requireInitialized && !self._wasInitialized) {
            self.hostMisbehaving("Host is required to call clap_plugin.init() first");
            if (h == MisbehaviourHandler::Terminate)
               std::terminate();
         }
      }

      return *static_cast<Plugin *>(plugin->plugin_data);
   }

   // Runs a callback on the main thread, from any thread. It may run before this method returns or
   // at some later time, so whatever it captures by reference has to live long enough for both.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Plugin<h, l>::runOnMainThread(std::function<void()> callback) {
      // Runs at once only if the host confirms the main thread. Such a callback overtakes those
      // still waiting in the queue. Without a thread check even a call from the main thread is
      // queued.
      if (_host.canUseThreadCheck() && _host.isMainThread()) {
         callback();
         return;
      }

      std::lock_guard<std::mutex> guard(_mainThreadCallbacksLock);
      // Moved into the queue to avoid copying the captures; callback must not be used afterwards.
      _mainThreadCallbacks.emplace(std::move(callback));
      // Asks the host to call on_main_thread, where clapOnMainThread() drains the queue. Several
      // requests may be answered by a single drain, so callbacks and host calls need not match one
      // to one.
      _host.requestCallback();
   }

   // Builds the rescan flags that describe how two port descriptions differ, one bit per kind of
   // change. If the name differs and the channel count goes from 2 to 6, the result combines the
   // NAMES and CHANNEL_COUNT bits; 0 means none of the compared fields changed. Port ids are not
   // compared, so the caller has to pair up matching ports.
   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t Plugin<h, l>::compareAudioPortsInfo(const clap_audio_port_info &a,
                                                const clap_audio_port_info &b) noexcept {
      uint32_t flags = 0;

      // Bounded by the size of the array, so the comparison stays inside it even if a name fills
      // it completely without a terminating zero.
      if (strncmp(a.name, b.name, sizeof(a.name)))
         flags |= CLAP_AUDIO_PORTS_RESCAN_NAMES;

      if (a.flags != b.flags)
         flags |= CLAP_AUDIO_PORTS_RESCAN_FLAGS;

      if (a.channel_count != b.channel_count)
         flags |= CLAP_AUDIO_PORTS_RESCAN_CHANNEL_COUNT;

      if (strcmp(a.port_type, b.port_type))
         flags |= CLAP_AUDIO_PORTS_RESCAN_PORT_TYPE;

      if (a.in_place_pair != b.in_place_pair)
         flags |= CLAP_AUDIO_PORTS_RESCAN_IN_PLACE_PAIR;

      return flags;
   }
}} // namespace clap::helpers
