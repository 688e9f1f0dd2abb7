/*
 * Declares a typed wrapper through which a host calls one clap_plugin, with the C function tables
 * exposed as member functions that check the caller first. init() fetches the extension tables, a
 * canUse...() call tells whether a table is present and complete, and the other extension calls
 * forward to it. Activation and processing calls maintain two flags that the state checks compare
 * against. Misuse by the caller and faults of the plugin are both reported through the Host
 * object. The bodies live in plugin-proxy.hxx, which is needed to instantiate the template.
 */
#pragma once

#include <clap/clap.h>

#include "checking-level.hh"
#include "host.hh"
#include "misbehaviour-handler.hh"

namespace clap { namespace helpers {
   // Host takes the same h and l, so the proxy and its host object must be instantiated with the
   // same pair. l also decides whether the ensure...() checks do anything.
   template <MisbehaviourHandler h, CheckingLevel l>
   class PluginProxy {
   public:
      // Stores two references and calls nothing on the plugin, so both objects must outlive their
      // use through the proxy. The extension pointers stay null until init().
      PluginProxy(const clap_plugin &plugin, const Host<h, l> &host)
         : _host{host}, _plugin{plugin} {}

      /////////////////
      // clap_plugin //
      /////////////////
      const clap_plugin *clapPlugin() const { return &_plugin; }
      // Has to succeed before a canUse...() call can return true, because it fills the extension
      // pointers.
      bool init() noexcept;
      template <typename T>
      void getExtension(const T *&ptr, const char *id) const noexcept;
      void destroy() noexcept;
      // The plugin's answer is also remembered: after false the proxy still counts as deactivated,
      // so no deactivate() is due.
      bool activate(double sampleRate, uint32_t minFramesCount, uint32_t maxFramesCount) noexcept;
      void deactivate() noexcept;
      bool startProcessing() noexcept;
      void stopProcessing() noexcept;
      void reset() const noexcept;
      // Expects that activate() and then startProcessing() have both returned true.
      clap_process_status process(const clap_process_t *process) const noexcept;
      void onMainThread() const noexcept;

      /////////////////////////////
      // clap_plugin_audio_ports //
      /////////////////////////////
      bool canUseAudioPorts() const noexcept;
      // As with the other extension calls, the matching canUse...() must have returned true
      // beforehand.
      uint32_t audioPortsCount(bool isInput) const noexcept;
      bool audioPortsGet(uint32_t index, bool isInput, clap_audio_port_info_t *info) const noexcept;

      /////////////////////
      // clap_plugin_gui //
      /////////////////////
      bool canUseGui() const noexcept;
      bool guiIsApiSupported(const char *api, bool isFloating) const noexcept;
      bool guiGetPreferredApi(const char **api, bool *isFloating) const noexcept;
      bool guiCreate(const char *api, bool isFloating) const noexcept;
      void guiDestroy() const noexcept;
      bool guiSetScale(double scale) const noexcept;
      bool guiGetSize(uint32_t *width, uint32_t *height) const noexcept;
      bool guiCanResize() const noexcept;
      bool guiGetResizeHints(clap_gui_resize_hints_t *hints) const noexcept;
      bool guiAdjustSize(uint32_t *width, uint32_t *height) const noexcept;
      bool guiSetSize(uint32_t width, uint32_t height) const noexcept;
      bool guiSetParent(const clap_window_t *window) const noexcept;
      bool guiSetTransient(const clap_window_t *window) const noexcept;
      void guiSuggestTitle(const char *title) const noexcept;
      bool guiShow() const noexcept;
      bool guiHide() const noexcept;

      /////////////////////////
      // clap_plugin_latency //
      /////////////////////////
      bool canUseLatency() const noexcept;
      // Valid on the main thread and only while the plugin is activated.
      uint32_t latencyGet() const noexcept;

      ////////////////////////////
      // clap_plugin_note_ports //
      ////////////////////////////
      bool canUseNotePorts() const noexcept;
      uint32_t notePortsCount(bool is_input) const noexcept;
      bool notePortsGet(uint32_t index, bool is_input, clap_note_port_info_t *info) const noexcept;

      ////////////////////////
      // clap_plugin_params //
      ////////////////////////
      bool canUseParams() const noexcept;
      uint32_t paramsCount() const noexcept;
      bool paramsGetInfo(uint32_t paramIndex, clap_param_info_t *paramInfo) const noexcept;
      bool paramsGetValue(clap_id paramId, double *outValue) const noexcept;
      bool paramsValueToText(clap_id paramId,
                             double value,
                             char *outBuffer,
                             uint32_t outBufferCapacity) const noexcept;
      bool paramsTextToValue(clap_id paramId,
                             const char *paramValueText,
                             double *outValue) const noexcept;
      // The required thread follows the activation state: audio thread while activated, main
      // thread otherwise.
      void paramsFlush(const clap_input_events_t *in,
                       const clap_output_events_t *out) const noexcept;

      //////////////////////////////////
      // clap_plugin_posix_fd_support //
      //////////////////////////////////
      bool canUsePosixFdSupport() const noexcept;
      void posixFdSupportOnFd(int fd, clap_posix_fd_flags_t flags) const noexcept;

      /////////////////////////////
      // clap_plugin_preset_load //
      /////////////////////////////
      bool canUsePresetLoad() const noexcept;
      bool presetLoadFromLocation(uint32_t locationKind,
                                  const char *location,
                                  const char *loadKey) const noexcept;

      /////////////////////////////////
      // clap_plugin_remote_controls //
      /////////////////////////////////
      bool canUseRemoteControls() const noexcept;
      uint32_t remoteControlsCount() const noexcept;
      bool remoteControlsGet(uint32_t pageIndex, clap_remote_controls_page_t *page) const noexcept;

      ////////////////////////
      // clap_plugin_render //
      ////////////////////////
      bool canUseRender() const noexcept;
      bool renderHasHardRealtimeRequirement() const noexcept;
      bool renderSet(clap_plugin_render_mode mode) const noexcept;

      ///////////////////////
      // clap_plugin_state //
      ///////////////////////
      bool canUseState() const noexcept;
      bool stateSave(const clap_ostream_t *stream) const noexcept;
      bool stateLoad(const clap_istream_t *stream) const noexcept;

      //////////////////////
      // clap_plugin_tail //
      //////////////////////
      bool canUseTail() const noexcept;
      uint32_t tailGet() const noexcept;

      /////////////////////////////
      // clap_plugin_thread_pool //
      /////////////////////////////
      bool canUseThreadPool() const noexcept;
      // Checks that the plugin is activated and processing, but not which thread is calling, as
      // pool threads run the tasks.
      void threadPoolExec(uint32_t taskIndex) const noexcept;

      ///////////////////////////////
      // clap_plugin_timer_support //
      ///////////////////////////////
      bool canUseTimerSupport() const noexcept;
      void timerSupportOnTimer(clap_id timerId) const noexcept;

      //////////////////////////
      // clap_plugin_location //
      //////////////////////////
      bool canUseLocation() const noexcept;
      void projectLocationSet(const clap_project_location_element_t *path,
                               uint32_t num_elements) const noexcept;

      ///////////////////////////////////
      // clap_gain_adjustment_metering //
      ///////////////////////////////////
      bool canUseGainAdjustmentMetering() const noexcept;
      // Expected on the audio thread, unlike the other extension getters that name a thread.
      double gainAdjustmentMeteringGet() const noexcept;

      /////////////////////////
      // clap_plugin_webview //
      /////////////////////////
      bool canUseWebview() const noexcept;
      int32_t webviewGetUri(char *uri, uint32_t uriCapacity) const noexcept;
      bool webviewReceive(const void *buffer, uint32_t size) const noexcept;

   protected:
      /////////////////////
      // Thread Checking //
      /////////////////////
      void ensureMainThread(const char *method) const noexcept;
      // The ensure...() checks return nothing and only report, so the forwarded call still goes
      // ahead if the report returns.
      void ensureAudioThread(const char *method) const noexcept;
      // expectedState is the state the call needs, not the current one: process() passes true,
      // activate() passes false.
      void ensureActivated(const char *method, bool expectedState) const noexcept;
      void ensureProcessing(const char *method, bool expectedState) const noexcept;

      // Answers the thread questions and receives the misbehaviour reports. Not owned.
      const Host<h, l> &_host;

      // Passed by address as the first argument of the plugin functions. Not owned, though
      // destroy() ends the plugin's life.
      const clap_plugin &_plugin;

      // From here on, a null pointer means that the plugin did not offer the extension or that
      // init() has not fetched it. The tables belong to the plugin and are never freed here.
      const clap_plugin_audio_ports *_pluginAudioPorts = nullptr;
      const clap_plugin_gui *_pluginGui = nullptr;
      const clap_plugin_latency *_pluginLatency = nullptr;
      const clap_plugin_note_ports *_pluginNotePorts = nullptr;
      const clap_plugin_params *_pluginParams = nullptr;
      const clap_plugin_posix_fd_support *_pluginPosixFdSupport = nullptr;
      const clap_plugin_preset_load *_pluginPresetLoad = nullptr;
      const clap_plugin_remote_controls *_pluginRemoteControls = nullptr;
      const clap_plugin_render *_pluginRender = nullptr;
      const clap_plugin_state *_pluginState = nullptr;
      const clap_plugin_tail *_pluginTail = nullptr;
      const clap_plugin_thread_pool *_pluginThreadPool = nullptr;
      const clap_plugin_timer_support *_pluginTimerSupport = nullptr;
      const clap_plugin_project_location *_pluginProjectLocation = nullptr;
      const clap_plugin_gain_adjustment_metering *_pluginGainAdjustmentMetering = nullptr;
      const clap_plugin_mini_curve_display *_pluginMiniCurveDisplay = nullptr;
      const clap_plugin_webview* _pluginWebview = nullptr;

      // state
      bool _isActive = false;
      // Set from the result of startProcessing() and cleared by stopProcessing(). deactivate()
      // does not touch it, so processing has to be stopped first.
      bool _isProcessing = false;
   };
}} // namespace clap::helpers
