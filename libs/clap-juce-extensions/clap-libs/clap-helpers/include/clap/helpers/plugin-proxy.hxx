/*
 * Implements the proxy's calls, which share one shape: check the caller's thread or the plugin's
 * state, then forward to the C function with the plugin as first argument. init() must come first,
 * as it looks up the extension tables that the canUse...() calls examine. The lifecycle then runs
 * activate, startProcessing, process, stopProcessing, deactivate, destroy, and the two state flags
 * record how far it has got. A wrong thread or state is blamed on the host, an incomplete table on
 * the plugin. The checks report rather than return an error, so they do not themselves prevent the
 * forwarded call.
 */
#pragma once

#include <cassert>
#include <cmath>
#include <sstream>

#include "plugin-proxy.hh"

namespace clap { namespace helpers {
   /////////////////
   // clap_plugin //
   /////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::init() noexcept {
      // CLAP forbids asking for extensions before the plugin's init has run, so this comes first.
      // On failure the pointers stay null and the canUse...() calls keep returning false.
      if (!_plugin.init(&_plugin))
         return false;

      // The results are not tested here. An extension that the plugin lacks just leaves its
      // pointer null, which is normal and does not make init() fail.
      getExtension(_pluginAudioPorts, CLAP_EXT_AUDIO_PORTS);
      getExtension(_pluginGui, CLAP_EXT_GUI);
      getExtension(_pluginLatency, CLAP_EXT_LATENCY);
      getExtension(_pluginNotePorts, CLAP_EXT_NOTE_PORTS);
      getExtension(_pluginParams, CLAP_EXT_PARAMS);
      getExtension(_pluginPosixFdSupport, CLAP_EXT_POSIX_FD_SUPPORT);
      getExtension(_pluginPresetLoad, CLAP_EXT_PRESET_LOAD);
      // Falls back to the compatibility id for plugins that know the extension only under that
      // one. The null test also satisfies getExtension(), which asserts that the pointer it fills
      // is still empty.
      if (!_pluginPresetLoad)
         getExtension(_pluginPresetLoad, CLAP_EXT_PRESET_LOAD_COMPAT);
      getExtension(_pluginRemoteControls, CLAP_EXT_REMOTE_CONTROLS);
      // Same fallback as for preset loading: the compatibility id is tried only if the regular one
      // gave nothing, so the regular table wins when a plugin answers to both.
      if (!_pluginRemoteControls)
         getExtension(_pluginRemoteControls, CLAP_EXT_REMOTE_CONTROLS_COMPAT);
      getExtension(_pluginRender, CLAP_EXT_RENDER);
      getExtension(_pluginState, CLAP_EXT_STATE);
      getExtension(_pluginTail, CLAP_EXT_TAIL);
      getExtension(_pluginThreadPool, CLAP_EXT_THREAD_POOL);
      getExtension(_pluginTimerSupport, CLAP_EXT_TIMER_SUPPORT);
      getExtension(_pluginProjectLocation, CLAP_EXT_PROJECT_LOCATION);
      getExtension(_pluginGainAdjustmentMetering, CLAP_EXT_GAIN_ADJUSTMENT_METERING);
      getExtension(_pluginMiniCurveDisplay, CLAP_EXT_MINI_CURVE_DISPLAY);
      getExtension(_pluginWebview, CLAP_EXT_WEBVIEW);
      return true;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   template <typename T>
   void PluginProxy<h, l>::getExtension(const T *&ptr, const char *id) const noexcept {
      // Guards against overwriting a table that was already fetched, for example by calling init()
      // twice on one proxy.
      assert(!ptr);
      assert(id);

      // T is deduced from the pointer passed in, and the cast from the untyped result cannot be
      // verified. The id must therefore name exactly the extension whose struct the pointer has.
      // Without a get_extension function the pointer keeps its null value.
      if (_plugin.get_extension)
         ptr = static_cast<const T *>(_plugin.get_extension(&_plugin, id));
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::destroy() noexcept {
      // The plugin must be deactivated before it is destroyed, so a proxy whose _isActive is still
      // true is reported here.
      ensureActivated("clap_plugin.destroy", false);
      // The plugin releases itself in this call, so neither _plugin nor a table obtained from it
      // may be used afterwards.
      _plugin.destroy(&_plugin);

      _pluginAudioPorts = nullptr;
      _pluginGui = nullptr;
      _pluginParams = nullptr;
      _pluginPosixFdSupport = nullptr;
      _pluginPresetLoad = nullptr;
      _pluginRemoteControls = nullptr;
      _pluginState = nullptr;
      _pluginThreadPool = nullptr;
      _pluginTimerSupport = nullptr;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::activate(double sampleRate,
                                    uint32_t minFramesCount,
                                    uint32_t maxFramesCount) noexcept {
      // Activating twice without a deactivate() between is reported, since the new sample rate and
      // frame limits may only be set on a deactivated plugin.
      ensureActivated("clap_plugin.activate", false);
      // The flag takes the plugin's answer rather than plain true. If activation fails, _isActive
      // stays false, and a later startProcessing() or process() is reported as a call on a
      // deactivated plugin.
      _isActive = _plugin.activate(&_plugin, sampleRate, minFramesCount, maxFramesCount);
      return _isActive;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::deactivate() noexcept {
      // A deactivate() after a failed or missing activate() is reported, because _isActive is
      // false in both cases.
      ensureActivated("clap_plugin.deactivate", true);
      _plugin.deactivate(&_plugin);
      // Cleared only after the plugin has returned, so the proxy counts as active for the duration
      // of the call.
      _isActive = false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::startProcessing() noexcept {
      // Two conditions hold here: the plugin is activated and is not processing yet. They are
      // checked separately, so one bad call can produce two reports.
      ensureActivated("clap_plugin.start_processing", true);
      ensureProcessing("clap_plugin.start_processing", false);
      // A plugin may refuse to start. The flag then stays false, and process() must not be called
      // until a later attempt succeeds.
      _isProcessing = _plugin.start_processing(&_plugin);
      return _isProcessing;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::stopProcessing() noexcept {
      // Stopping needs the plugin to be still activated, which is why stopProcessing() comes
      // before deactivate() and not after it.
      ensureActivated("clap_plugin.stop_processing", true);
      ensureProcessing("clap_plugin.stop_processing", true);
      _plugin.stop_processing(&_plugin);
      _isProcessing = false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::reset() const noexcept {
      // Needs activation only: _isProcessing is not looked at, and neither flag changes, so an
      // activated plugin remains activated after a reset.
      ensureActivated("clap_plugin.reset", true);
      _plugin.reset(&_plugin);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   clap_process_status PluginProxy<h, l>::process(const clap_process_t *process) const noexcept {
      // Both flags are tested before each block. With checking level None the tests return at once
      // and the call is a plain forward.
      ensureActivated("clap_plugin.process", true);
      ensureProcessing("clap_plugin.process", true);
      // The status goes back untouched, and the proxy draws no conclusion from it: even an error
      // status leaves _isProcessing as it was.
      return _plugin.process(&_plugin, process);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::onMainThread() const noexcept {
      _plugin.on_main_thread(&_plugin);
   }

   /////////////////////////////
   // clap_plugin_audio_ports //
   /////////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseAudioPorts() const noexcept {
      // Null means that the plugin does not offer audio ports, which is allowed, so it is answered
      // with false and no report. The other canUse...() calls treat null the same way.
      if (!_pluginAudioPorts)
         return false;

      // The forwarding calls do not test individual function pointers, so the table counts as
      // usable only if both are set.
      if (_pluginAudioPorts->count && _pluginAudioPorts->get)
         return true;

      // Offering a table with holes breaks the extension's contract. It is reported as the
      // plugin's fault, and the extension is then treated as unusable.
      _host.pluginMisbehaving("clap_plugin_audio_ports is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t PluginProxy<h, l>::audioPortsCount(bool isInput) const noexcept {
      // Evaluated only in builds with asserts. Under NDEBUG nothing tests the pointer, so the
      // caller must have obtained true from canUseAudioPorts() before. The same holds for the
      // asserts in the calls below.
      assert(canUseAudioPorts());
      ensureMainThread("audio_ports.count");
      return _pluginAudioPorts->count(&_plugin, isInput);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::audioPortsGet(uint32_t index,
                                         bool isInput,
                                         clap_audio_port_info_t *info) const noexcept {
      assert(canUseAudioPorts());
      ensureMainThread("audio_ports.get");
      // Inputs and outputs are numbered separately, so index has to be below audioPortsCount() for
      // the same isInput value.
      return _pluginAudioPorts->get(&_plugin, index, isInput, info);
   }

   /////////////////////
   // clap_plugin_gui //
   /////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseGui() const noexcept {
      if (!_pluginGui)
         return false;

      // The whole table must be filled, even functions that a given plugin has little use for,
      // such as set_transient for an embedded window. One missing entry makes the entire GUI
      // extension unusable.
      if (_pluginGui->is_api_supported && _pluginGui->get_preferred_api && _pluginGui->create &&
          _pluginGui->destroy && _pluginGui->set_scale && _pluginGui->get_size &&
          _pluginGui->can_resize && _pluginGui->get_resize_hints && _pluginGui->adjust_size &&
          _pluginGui->set_size && _pluginGui->set_parent && _pluginGui->set_transient &&
          _pluginGui->suggest_title && _pluginGui->show && _pluginGui->hide)
         return true;

      _host.pluginMisbehaving("clap_plugin_gui is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiIsApiSupported(const char *api, bool isFloating) const noexcept {
      // The GUI calls verify the table and the main thread only. Whether a GUI has been created is
      // not tracked here, so the order of guiCreate(), the other calls and guiDestroy() is up to
      // the caller.
      assert(canUseGui());
      ensureMainThread("gui.is_api_supported");
      return _pluginGui->is_api_supported(&_plugin, api, isFloating);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiGetPreferredApi(const char **api, bool *isFloating) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.get_preferred_api");
      // Both arguments are outputs written by the plugin. They are meaningful only when the result
      // is true.
      return _pluginGui->get_preferred_api(&_plugin, api, isFloating);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiCreate(const char *api, bool isFloating) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.create");
      // A false result means that there is no GUI to size, show or destroy. The proxy does not
      // remember it, so the caller has to.
      return _pluginGui->create(&_plugin, api, isFloating);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::guiDestroy() const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.destroy");
      _pluginGui->destroy(&_plugin);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiSetScale(double scale) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.set_scale");
      return _pluginGui->set_scale(&_plugin, scale);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiGetSize(uint32_t *width, uint32_t *height) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.get_size");
      // width and height are outputs filled by the plugin, whereas guiSetSize() takes them by
      // value.
      return _pluginGui->get_size(&_plugin, width, height);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiCanResize() const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.can_resize");
      return _pluginGui->can_resize(&_plugin);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiGetResizeHints(clap_gui_resize_hints_t *hints) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.get_resize_hints");
      return _pluginGui->get_resize_hints(&_plugin, hints);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiAdjustSize(uint32_t *width, uint32_t *height) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.adjust_size");
      // Here the pointers work both ways: they carry the proposed size in and the size that the
      // plugin can accept out. The result is normally what is then given to guiSetSize().
      return _pluginGui->adjust_size(&_plugin, width, height);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiSetSize(uint32_t width, uint32_t height) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.set_size");
      return _pluginGui->set_size(&_plugin, width, height);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiSetParent(const clap_window_t *window) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.set_parent");
      // Meant for an embedded GUI, one created with isFloating false. guiSetTransient() is the
      // counterpart for a floating window.
      return _pluginGui->set_parent(&_plugin, window);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiSetTransient(const clap_window_t *window) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.set_transient");
      return _pluginGui->set_transient(&_plugin, window);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::guiSuggestTitle(const char *title) const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.suggest_title");
      _pluginGui->suggest_title(&_plugin, title);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiShow() const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.show");
      return _pluginGui->show(&_plugin);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::guiHide() const noexcept {
      assert(canUseGui());
      ensureMainThread("gui.hide");
      return _pluginGui->hide(&_plugin);
   }

   /////////////////////////
   // clap_plugin_latency //
   /////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseLatency() const noexcept {
      // Without the extension there is no latency to query, so callers need their own default,
      // normally zero.
      if (!_pluginLatency)
         return false;

      if (_pluginLatency->get)
         return true;

      _host.pluginMisbehaving("clap_plugin_latency is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t PluginProxy<h, l>::latencyGet() const noexcept {
      assert(canUseLatency());
      ensureMainThread("latency.get");
      // Latency can depend on the sample rate and frame limits given to activate(), so the value
      // is asked for only while the plugin is activated. The thread and the state are reported
      // independently.
      ensureActivated("latency.get", true);
      return _pluginLatency->get(&_plugin);
   }

   ///////////////////////////////
   // clap_plugin_note_ports //
   ///////////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseNotePorts() const noexcept {
      if (!_pluginNotePorts)
         return false;

      // Count and get are useful only together, since the count gives the range of valid indices.
      if (_pluginNotePorts->count && _pluginNotePorts->get)
         return true;

      _host.pluginMisbehaving("clap_plugin_note_ports is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t PluginProxy<h, l>::notePortsCount(bool isInput) const noexcept {
      assert(canUseNotePorts());
      ensureMainThread("note_ports.count");
      return _pluginNotePorts->count(&_plugin, isInput);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::notePortsGet(uint32_t index,
                                        bool isInput,
                                        clap_note_port_info_t *info) const noexcept {
      assert(canUseNotePorts());
      ensureMainThread("note_ports.get");
      // As with audio ports, index is counted within one direction, from 0 to
      // notePortsCount(isInput) - 1.
      return _pluginNotePorts->get(&_plugin, index, isInput, info);
   }

   ////////////////////////
   // clap_plugin_params //
   ////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseParams() const noexcept {
      if (!_pluginParams)
         return false;

      // Text conversion and flush are demanded as well as the value functions. A plugin that
      // leaves out value_to_text alone therefore loses its whole parameter extension here.
      if (_pluginParams->count && _pluginParams->get_info && _pluginParams->get_value &&
          _pluginParams->value_to_text && _pluginParams->text_to_value && _pluginParams->flush)
         return true;

      _host.pluginMisbehaving("clap_plugin_params is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t PluginProxy<h, l>::paramsCount() const noexcept {
      assert(canUseParams());
      ensureMainThread("params.count");
      return _pluginParams->count(&_plugin);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::paramsGetInfo(uint32_t paramIndex,
                                         clap_param_info_t *paramInfo) const noexcept {
      assert(canUseParams());
      ensureMainThread("params.get_info");
      // Takes a position from 0 to paramsCount() - 1, not a parameter id. The id needed by the
      // value and text calls comes out of the info filled in here.
      return _pluginParams->get_info(&_plugin, paramIndex, paramInfo);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::paramsGetValue(clap_id paramId, double *outValue) const noexcept {
      assert(canUseParams());
      ensureMainThread("params.get_value");
      // Identified by clap_id, which need not match the position in the list. outValue is to be
      // read only if the result is true.
      return _pluginParams->get_value(&_plugin, paramId, outValue);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::paramsValueToText(clap_id paramId,
                                             double value,
                                             char *outBuffer,
                                             uint32_t outBufferCapacity) const noexcept {
      assert(canUseParams());
      ensureMainThread("params.value_to_text");
      // The capacity travels with the buffer because the plugin writes the text directly into the
      // caller's memory. It must not be larger than the real size of outBuffer.
      return _pluginParams->value_to_text(&_plugin, paramId, value, outBuffer, outBufferCapacity);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::paramsTextToValue(clap_id paramId,
                                             const char *paramValueText,
                                             double *outValue) const noexcept {
      assert(canUseParams());
      ensureMainThread("params.text_to_value");
      // The reverse of paramsValueToText(): the plugin parses the text and may reject it, in which
      // case false is returned and outValue should not be used.
      return _pluginParams->text_to_value(&_plugin, paramId, paramValueText, outValue);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::paramsFlush(const clap_input_events_t *in,
                                       const clap_output_events_t *out) const noexcept {
      // The thread rule depends on _isActive. An activated plugin is flushed from the audio
      // thread, where process() also runs, and a deactivated one from the main thread. Processing
      // does not matter: activated but not yet started still means audio thread.
      assert(canUseParams());
      if (_isActive)
         ensureAudioThread("params.flush");
      else
         ensureMainThread("params.flush");
      _pluginParams->flush(&_plugin, in, out);
   }

   //////////////////////////////////
   // clap_plugin_posix_fd_support //
   //////////////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUsePosixFdSupport() const noexcept {
      if (!_pluginPosixFdSupport)
         return false;

      // This table has a single function, so partial can only mean that on_fd itself is null.
      if (_pluginPosixFdSupport->on_fd)
         return true;

      _host.pluginMisbehaving("clap_plugin_posix_fd_support is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::posixFdSupportOnFd(int fd, clap_posix_fd_flags_t flags) const noexcept {
      assert(canUsePosixFdSupport());
      ensureMainThread("posix_fd_support.on_fd");
      // flags tells the plugin which events occurred on fd. Both values are forwarded without
      // being compared to earlier registrations.
      _pluginPosixFdSupport->on_fd(&_plugin, fd, flags);
   }

   /////////////////////////////
   // clap_plugin_preset_load //
   /////////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUsePresetLoad() const noexcept {
      if (!_pluginPresetLoad)
         return false;

      // The table may have been found under either of the two ids tried in init(). From here on
      // both are handled alike.
      if (_pluginPresetLoad->from_location)
         return true;

      _host.pluginMisbehaving("clap_plugin_preset_load is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::presetLoadFromLocation(uint32_t locationKind,
                                                  const char *location,
                                                  const char *loadKey) const noexcept {
      assert(canUsePresetLoad());
      ensureMainThread("preset_load.from_location");
      // locationKind decides how location is to be read, and the proxy passes the three arguments
      // on without interpreting them.
      return _pluginPresetLoad->from_location(&_plugin, locationKind, location, loadKey);
   }

   /////////////////////////////////
   // clap_plugin_remote_controls //
   /////////////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseRemoteControls() const noexcept {
      if (!_pluginRemoteControls)
         return false;

      // Also covers a table found under the compatibility id, which has to be just as complete.
      if (_pluginRemoteControls->count && _pluginRemoteControls->get)
         return true;

      _host.pluginMisbehaving("clap_plugin_remote_controls is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t PluginProxy<h, l>::remoteControlsCount() const noexcept {
      assert(canUseRemoteControls());
      ensureMainThread("remote_controls.count");
      return _pluginRemoteControls->count(&_plugin);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::remoteControlsGet(uint32_t pageIndex,
                                             clap_remote_controls_page_t *page) const noexcept {
      assert(canUseRemoteControls());
      ensureMainThread("remote_controls.get");
      // pageIndex runs from 0 to remoteControlsCount() - 1, and page is filled by the plugin when
      // it returns true.
      return _pluginRemoteControls->get(&_plugin, pageIndex, page);
   }

   ////////////////////////
   // clap_plugin_render //
   ////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseRender() const noexcept {
      if (!_pluginRender)
         return false;

      if (_pluginRender->has_hard_realtime_requirement && _pluginRender->set)
         return true;

      _host.pluginMisbehaving("clap_plugin_render is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::renderHasHardRealtimeRequirement() const noexcept {
      assert(canUseRender());
      ensureMainThread("render.has_hard_realtime_requirement");
      // True means that the plugin cannot run faster or slower than real time, so a host should
      // ask this before choosing offline rendering with renderSet().
      return _pluginRender->has_hard_realtime_requirement(&_plugin);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::renderSet(clap_plugin_render_mode mode) const noexcept {
      assert(canUseRender());
      ensureMainThread("render.set");
      // The plugin may refuse the mode. The proxy does not store it, so only the caller knows
      // which mode is in force.
      return _pluginRender->set(&_plugin, mode);
   }

   ///////////////////////
   // clap_plugin_state //
   ///////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseState() const noexcept {
      if (!_pluginState)
         return false;

      // Saving without loading, or the reverse, would be of no use to a host, so both functions
      // are required.
      if (_pluginState->save && _pluginState->load)
         return true;

      _host.pluginMisbehaving("clap_plugin_state is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::stateSave(const clap_ostream *stream) const noexcept {
      assert(canUseState());
      ensureMainThread("state.save");
      // The stream belongs to the caller and is only lent for the duration of the call. On false,
      // what was written so far should not be kept as a valid state.
      return _pluginState->save(&_plugin, stream);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::stateLoad(const clap_istream *stream) const noexcept {
      assert(canUseState());
      ensureMainThread("state.load");
      return _pluginState->load(&_plugin, stream);
   }

   //////////////////////
   // clap_plugin_tail //
   //////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseTail() const noexcept {
      // A missing tail extension is not a fault. The caller then has to manage without a tail
      // length from the plugin.
      if (!_pluginTail)
         return false;

      if (_pluginTail->get)
         return true;

      _host.pluginMisbehaving("clap_plugin_tail is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   uint32_t PluginProxy<h, l>::tailGet() const noexcept {
      assert(canUseTail());
      // TODO ensure[main-thread, audio-thread]
      return _pluginTail->get(&_plugin);
   }

   /////////////////////////////
   // clap_plugin_thread_pool //
   /////////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseThreadPool() const noexcept {
      if (!_pluginThreadPool)
         return false;

      if (_pluginThreadPool->exec)
         return true;

      _host.pluginMisbehaving("clap_plugin_thread_pool is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::threadPoolExec(uint32_t taskIndex) const noexcept {
      assert(canUseThreadPool());
      // Tasks exist only as part of a running process() call, so both flags must be true. No
      // thread check follows because a pool thread is not necessarily the one that called
      // process().
      ensureActivated("thread_pool.exec", true);
      ensureProcessing("thread_pool.exec", true);
      // Runs one task. The caller makes one call per index, from 0 up to the requested number of
      // tasks less one.
      _pluginThreadPool->exec(&_plugin, taskIndex);
   }

   ///////////////////////////////
   // clap_plugin_timer_support //
   ///////////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseTimerSupport() const noexcept {
      if (!_pluginTimerSupport)
         return false;

      if (_pluginTimerSupport->on_timer)
         return true;

      _host.pluginMisbehaving("_pluginTimerSupport is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::timerSupportOnTimer(clap_id timerId) const noexcept {
      assert(canUseTimerSupport());
      ensureMainThread("timer_support.on_timer");
      // timerId must be the id handed out when the timer was registered, as it is how the plugin
      // tells several timers apart.
      _pluginTimerSupport->on_timer(&_plugin, timerId);
   }

   //////////////////////////
   // clap_plugin_location //
   //////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseLocation() const noexcept {
      if (!_pluginProjectLocation)
         return false;

      // Information flows only from host to plugin here, so set is the only function needed.
      if (_pluginProjectLocation->set)
         return true;

      _host.pluginMisbehaving("clap_plugin_project_location is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::projectLocationSet(const clap_project_location_element_t *path,
                                               uint32_t num_elements) const noexcept {
      assert(canUseLocation());
      ensureMainThread("clap_plugin_project_location.set");
      // path points to an array of num_elements entries, and the two must agree because the plugin
      // has no other way to find the end.
      _pluginProjectLocation->set(&_plugin, path, num_elements);
   }

   ///////////////////////////////////
   // clap_gain_adjustment_metering //
   ///////////////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseGainAdjustmentMetering() const noexcept {
      if (!_pluginGainAdjustmentMetering)
         return false;

      if (_pluginGainAdjustmentMetering->get)
         return true;

      _host.pluginMisbehaving("clap_gain_adjustment_metering is partially implemented");
      return false;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   double PluginProxy<h, l>::gainAdjustmentMeteringGet() const noexcept {
      assert(canUseGainAdjustmentMetering());
      // Read alongside processing, hence the audio thread. Activation is not checked here.
      ensureAudioThread("clap_gain_adjustment_metering.get");
      const double gain = _pluginGainAdjustmentMetering->get(&_plugin);
      // The NaN test belongs to the optional checks. At level None the plugin's value is returned
      // as it is, so the caller may then receive NaN.
      if (l >= CheckingLevel::Minimal) {
         // NaN would spread through later arithmetic and fail every ordinary comparison, so it is
         // reported as the plugin's fault and replaced by 0. Infinite values are not caught by
         // this test.
         if (std::isnan(gain)) {
            _host.pluginMisbehaving("clap_gain_adjustment_metering.get() did return NaN");
            return 0;
         }
      }
      return gain;
   }

   /////////////////////////
   // clap_plugin_webview //
   /////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::canUseWebview() const noexcept {
      // Unlike the other canUse...() calls, this one makes no report for a partly filled table: a
      // missing table and a missing function both simply give false. The order matters, as the
      // pointer is tested before it is followed.
      return _pluginWebview && _pluginWebview->get_uri && _pluginWebview->receive;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   int32_t PluginProxy<h, l>::webviewGetUri(char *uri, uint32_t uriCapacity) const noexcept {
      assert(canUseWebview());
      ensureMainThread("webview.get_uri");
      // The plugin writes into uri, so uriCapacity must not exceed the real buffer size. The
      // integer result is passed on unchanged and carries the plugin's own status.
      return _pluginWebview->get_uri(&this->_plugin, uri, uriCapacity);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool PluginProxy<h, l>::webviewReceive(const void *buffer, uint32_t size) const noexcept {
      assert(canUseWebview());
      ensureMainThread("webview.receive");
      // size is the length of buffer in bytes. The content is opaque to the proxy.
      return _pluginWebview->receive(&this->_plugin, buffer, size);
   }

   /////////////////////
   // Thread Checking //
   /////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::ensureMainThread(const char *method) const noexcept {
      // l is a template argument, so the answer is fixed at compile time, and at level None the
      // check costs neither a query to the host nor a message.
      if (l == CheckingLevel::None)
         return;

      // The proxy keeps no thread ids of its own. The host object decides what counts as the main
      // thread.
      if (_host.threadCheckIsMainThread())
         return;

      std::ostringstream msg;
      // method is given without parentheses because they are added here: "gui.create" becomes
      // "gui.create()" in the report.
      msg << "Host called the method " << method
          << "() on wrong thread! It must be called on main thread!";
      _host.hostMisbehaving(msg.str());
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::ensureAudioThread(const char *method) const noexcept {
      if (l == CheckingLevel::None)
         return;

      // Asks for the audio thread specifically, so a call from the main thread is reported unless
      // the host also regards that thread as audio.
      if (_host.threadCheckIsAudioThread())
         return;

      std::ostringstream msg;
      msg << "Host called the method " << method
          << "() on wrong thread! It must be called on audio thread!";
      _host.hostMisbehaving(msg.str());
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::ensureActivated(const char *method, bool expectedState) const noexcept {
      if (l == CheckingLevel::None)
         return;

      // Compares with the flag kept by activate() and deactivate(). The plugin itself is not
      // asked, so activations made around the proxy go unnoticed.
      if (_isActive == expectedState)
         return;

      std::ostringstream msg;
      // This point is reached only when the state is wrong, so the current state is the opposite
      // of expectedState. A second activate() passes false and yields "while the plugin was
      // activated! It must be deactivated!".
      msg << "Host called the method " << method << "() while the plugin was "
          << (expectedState ? "deactivated" : "activated") << "! It must be "
          << (expectedState ? "activated" : "deactivated") << "!" << std::endl;
      _host.hostMisbehaving(msg.str());
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void PluginProxy<h, l>::ensureProcessing(const char *method, bool expectedState) const noexcept {
      if (l == CheckingLevel::None)
         return;

      // Only _isProcessing is compared. Callers that also need activation check it separately with
      // ensureActivated().
      if (_isProcessing == expectedState)
         return;

      std::ostringstream msg;
      // As above, the actual state is the opposite of the expected one. With true the text reads
      // "was not processing! It must be processing!", and with false "was processing! It must not
      // be processing!".
      msg << "Host called the method " << method << "() while the plugin was "
          << (expectedState ? "not " : "") << "processing! It must "
          << (expectedState ? "" : "not ") << "be processing!" << std::endl;
      _host.hostMisbehaving(msg.str());
   }
}} // namespace clap::helpers
