/*
 * Implements the callback tables, the misbehaviour reports and the thread checks of Host. A plugin
 * call enters through a function pointer, from() turns the clap_host pointer into the C++ object,
 * an optional thread check runs, and the matching virtual method does the work. Violations of the
 * thread rules go to pluginMisbehaving(), which writes to the log extension or to stderr and,
 * depending on h, ends the process. A host pointer or host_data that is null is handled in from()
 * itself, since there is no object to report through. As these are template definitions, they must
 * be visible wherever a Host is instantiated.
 */
#pragma once

#include <cstring>
#include <iostream>
#include <sstream>

#include "host.hh"
#include "macros.hh"

namespace clap { namespace helpers {

   // The tables are initialised by position, so the entries must stand in the order in which the
   // CLAP struct declares its members. Two entries with the same signature could be swapped
   // without a compile error, and the plugin would then reach the wrong callback.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_audio_ports Host<h, l>::_hostAudioPorts = {
      clapAudioPortsIsRescanFlagSupported,
      clapAudioPortsRescan,
   };

   // Show and hide have identical signatures here, so their order is one the compiler can't
   // verify.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_gui Host<h, l>::_hostGui = {
      clapGuiResizeHintsChanged,
      clapGuiRequestResize,
      clapGuiRequestShow,
      clapGuiRequestHide,
      clapGuiClosed,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_latency Host<h, l>::_hostLatency = {
      clapLatencyChanged,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_log Host<h, l>::_hostLog = {
      clapLogLog,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_params Host<h, l>::_hostParams = {
      clapParamsRescan,
      clapParamsClear,
      clapParamsRequestFlush,
   };

   // Register and modify share a signature, so their order matters although a mix-up would still
   // compile.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_posix_fd_support Host<h, l>::_hostPosixFdSupport = {
      clapPosixFdSupportRegisterFd,
      clapPosixFdSupportModifyFd,
      clapPosixFdSupportUnregisterFd,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_remote_controls Host<h, l>::_hostRemoteControls = {
      clapRemoteControlsChanged,
      clapRemoteControlsSuggestPage,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_state Host<h, l>::_hostState = {
      clapStateMarkDirty,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_timer_support Host<h, l>::_hostTimerSupport = {
      clapTimerSupportRegisterTimer,
      clapTimerSupportUnregisterTimer,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_tail Host<h, l>::_hostTail = {
      clapTailChanged,
   };

   // Both queries have the same type; swapping them would silently invert what the plugin learns
   // about its thread.
   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_thread_check Host<h, l>::_hostThreadCheck = {
      clapThreadCheckIsMainThread,
      clapThreadCheckIsAudioThread,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_thread_pool Host<h, l>::_hostThreadPool = {
      clapThreadPoolRequestExec,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_surround Host<h, l>::_hostSurround = {
      clapSurroundChanged,
   };

   template <MisbehaviourHandler h, CheckingLevel l>
   const clap_host_webview Host<h, l>::_hostWebview = {
      clapWebviewSend,
   };

   // Stores this as host_data, the value that from() later casts back. It has type Host * at this
   // point, not a derived type, and from() relies on that exact type. The virtual methods are not
   // usable until the derived constructors have run, so clapHost() should not go to a plugin
   // before then.
   template <MisbehaviourHandler h, CheckingLevel l>
   Host<h, l>::Host(const char *name, const char *vendor, const char *url, const char *version)
      : _host{
           CLAP_VERSION,
           this,
           name,
           vendor,
           url,
           version,
           clapGetExtension,
           clapRequestRestart,
           clapRequestProcess,
           clapRequestCallback,
        } {}

   ///////////////////////////
   // Misbehaviour handling //
   ///////////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::pluginMisbehaving(const char *msg) const noexcept {
      // Calls the virtual method directly instead of going through the extension table, so a host
      // that implements logging sees its plugin's messages and these reports in one place. Without
      // log support the text goes to stderr.
      if (implementsLog())
         logLog(CLAP_LOG_PLUGIN_MISBEHAVING, msg);
      else
         std::cerr << msg << std::endl;

      // The message is written first, since nothing after std::terminate() would run; std::endl
      // has already flushed the stderr path. With another handler the function returns and the
      // caller carries on.
      if (h == MisbehaviourHandler::Terminate)
         std::terminate();
   }

   // Works like pluginMisbehaving() but uses the severity that puts the blame on the host, so a
   // log can tell the two sides apart.
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::hostMisbehaving(const char *msg) const noexcept {
      if (implementsLog())
         logLog(CLAP_LOG_HOST_MISBEHAVING, msg);
      else
         std::cerr << msg << std::endl;

      if (h == MisbehaviourHandler::Terminate)
         std::terminate();
   }

   /////////////////////
   // CLAP Interfaces //
   /////////////////////

   //-----------//
   // clap_host //
   //-----------//
   template <MisbehaviourHandler h, CheckingLevel l>
   const void *Host<h, l>::clapGetExtension(const clap_host_t *host,
                                            const char *extension_id) noexcept {
      // No thread check is made here, so extension lookup is accepted from whichever thread calls
      // it.
      auto &self = from(host);
      // The subclass gets the first say. Its answer bypasses the implements methods and the draft
      // gate below, which apply to built-in tables.
      if (auto ext = self.getExtension(extension_id))
         return ext;
      // An id counts as supported when the name matches and the subclass has opted in. For
      // example, a request for CLAP_EXT_AUDIO_PORTS while implementsAudioPorts() is false fails
      // this test, matches none of the later ids and ends at nullptr. The tables themselves are
      // never built on demand; a static address is returned.
      if (!std::strcmp(extension_id, CLAP_EXT_AUDIO_PORTS) && self.implementsAudioPorts())
         return &_hostAudioPorts;
      if (!std::strcmp(extension_id, CLAP_EXT_GUI) && self.implementsGui())
         return &_hostGui;
      if (!std::strcmp(extension_id, CLAP_EXT_LATENCY) && self.implementsLatency())
         return &_hostLatency;
      if (!std::strcmp(extension_id, CLAP_EXT_LOG) && self.implementsLog())
         return &_hostLog;
      if (!std::strcmp(extension_id, CLAP_EXT_PARAMS) && self.implementsParams())
         return &_hostParams;
      if (!strcmp(extension_id, CLAP_EXT_POSIX_FD_SUPPORT) && self.implementsPosixFdSupport())
         return &_hostPosixFdSupport;
      // Two ids lead to the same table, so a plugin asking by the compatibility id gets the same
      // functions. The inner parentheses are needed because && binds tighter than ||; without them
      // the first id would be accepted even when the host doesn't implement remote controls.
      if ((!strcmp(extension_id, CLAP_EXT_REMOTE_CONTROLS) ||
           !strcmp(extension_id, CLAP_EXT_REMOTE_CONTROLS_COMPAT)) &&
          self.implementsRemoteControls())
         return &_hostRemoteControls;
      if (!strcmp(extension_id, CLAP_EXT_STATE) && self.implementsState())
         return &_hostState;
      if (!strcmp(extension_id, CLAP_EXT_TIMER_SUPPORT) && self.implementsTimerSupport())
         return &_hostTimerSupport;
      if (!std::strcmp(extension_id, CLAP_EXT_TAIL) && self.implementsTail())
         return &_hostTail;
      // No implements method guards this one: the two queries behind it are pure virtual, so every
      // concrete host has them.
      if (!std::strcmp(extension_id, CLAP_EXT_THREAD_CHECK))
         return &_hostThreadCheck;
      if (!strcmp(extension_id, CLAP_EXT_THREAD_POOL) && self.implementsThreadPool())
         return &_hostThreadPool;
      if (!std::strcmp(extension_id, CLAP_EXT_SURROUND) && self.implementsSurround())
         return &_hostSurround;

      // Draft ids need a second opt-in. With enableDraftExtensions() false, a webview request
      // yields nullptr even if implementsWebview() returns true.
      if (self.enableDraftExtensions()) {
         if (!strcmp(extension_id, CLAP_EXT_WEBVIEW) && self.implementsWebview())
            return &_hostWebview;
         // put draft ext here
      }

      // Reached for unknown ids and for known ones that the host doesn't implement; the plugin
      // can't tell the two cases apart.
      return nullptr;
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapRequestRestart(const clap_host_t *host) noexcept {
      // Like the next two callbacks, this one forwards without a thread check, leaving any
      // hand-over to the main thread to the override.
      auto &self = from(host);
      self.requestRestart();
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapRequestProcess(const clap_host_t *host) noexcept {
      auto &self = from(host);
      self.requestProcess();
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapRequestCallback(const clap_host_t *host) noexcept {
      auto &self = from(host);
      self.requestCallback();
   }

   //-----------------------//
   // clap_host_audio_ports //
   //-----------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapAudioPortsIsRescanFlagSupported(const clap_host_t *host,
                                                        uint32_t flag) noexcept {
      auto &self = from(host);
      // The check comes before the forward so that a violation is reported ahead of its effects.
      // It does not block the call: unless h is Terminate, the virtual method still runs on the
      // wrong thread after the report. The same holds for the other checked callbacks.
      self.ensureMainThread("audio_ports.is_rescan_flag_supported");
      return self.audioPortsIsRescanFlagSupported(flag);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapAudioPortsRescan(const clap_host_t *host, uint32_t flags) noexcept {
      auto &self = from(host);
      self.ensureMainThread("audio_ports.rescan");
      self.audioPortsRescan(flags);
   }

   //---------------//
   // clap_host_gui //
   //---------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapGuiResizeHintsChanged(const clap_host_t *host) noexcept {
      // None of the gui callbacks calls an ensure method, so overrides may be entered from other
      // threads than the main one.
      auto &self = from(host);
      self.guiResizeHintsChanged();
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapGuiRequestResize(const clap_host_t *host,
                                         uint32_t width,
                                         uint32_t height) noexcept {
      auto &self = from(host);
      return self.guiRequestResize(width, height);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapGuiRequestShow(const clap_host_t *host) noexcept {
      auto &self = from(host);
      return self.guiRequestShow();
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapGuiRequestHide(const clap_host_t *host) noexcept {
      auto &self = from(host);
      return self.guiRequestHide();
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapGuiClosed(const clap_host_t *host, bool was_destroyed) noexcept {
      auto &self = from(host);
      self.guiClosed(was_destroyed);
   }

   //-------------------//
   // clap_host_latency //
   //-------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapLatencyChanged(const clap_host_t *host) noexcept {
      auto &self = from(host);
      // The string names the extension and its method as the plugin knows them, so the report
      // points at the C call and not at the C++ name.
      self.ensureMainThread("latency.changed");
      self.latencyChanged();
   }

   //---------------//
   // clap_host_log //
   //---------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapLogLog(const clap_host_t *host,
                               clap_log_severity severity,
                               const char *message) noexcept {
      // Left without a thread check so that a plugin can log from any thread, the audio thread
      // included; logLog() has to tolerate that.
      auto &self = from(host);
      self.logLog(severity, message);
   }

   //------------------//
   // clap_host_params //
   //------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapParamsRescan(const clap_host_t *host,
                                     clap_param_rescan_flags flags) noexcept {
      auto &self = from(host);
      // The flags are passed on unexamined, so interpreting their combination is up to
      // paramsRescan().
      self.ensureMainThread("params.rescan");
      self.paramsRescan(flags);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapParamsClear(const clap_host_t *host,
                                    clap_id param_id,
                                    clap_param_clear_flags flags) noexcept {
      auto &self = from(host);
      self.ensureMainThread("params.clear");
      self.paramsClear(param_id, flags);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapParamsRequestFlush(const clap_host_t *host) noexcept {
      auto &self = from(host);
      // The false argument forbids the audio thread instead of demanding it. On the audio thread
      // the query gives true, which differs from false, and the report says that the method must
      // not be called there. On the main thread or a worker thread the query gives false and the
      // call passes.
      self.ensureAudioThread("params.request_flush", false);
      self.paramsRequestFlush();
   }

   //----------------------------//
   // clap_host_posix_fd_support //
   //----------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapPosixFdSupportRegisterFd(const clap_host *host,
                                                 int fd,
                                                 clap_posix_fd_flags_t flags) noexcept {
      auto &self = from(host);
      // Descriptor changes are held to the main thread, which lets an override update its poll set
      // without locking as long as plugins keep to the rule.
      self.ensureMainThread("posix_fd_support.register_fd");
      return self.posixFdSupportRegisterFd(fd, flags);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapPosixFdSupportModifyFd(const clap_host *host,
                                               int fd,
                                               clap_posix_fd_flags_t flags) noexcept {
      auto &self = from(host);
      self.ensureMainThread("posix_fd_support.modify_fd");
      return self.posixFdSupportModifyFd(fd, flags);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapPosixFdSupportUnregisterFd(const clap_host *host, int fd) noexcept {
      auto &self = from(host);
      self.ensureMainThread("posix_fd_support.unregister_fd");
      // The result comes straight from the override; this layer keeps no list of descriptors, so
      // unknown or repeated ones are for the override to detect.
      return self.posixFdSupportUnregisterFd(fd);
   }

   //---------------------------//
   // clap_host_remote_controls //
   //---------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapRemoteControlsChanged(const clap_host *host) noexcept {
      auto &self = from(host);
      self.ensureMainThread("remote_controls.changed");
      self.remoteControlsChanged();
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapRemoteControlsSuggestPage(const clap_host *host, clap_id page_id) noexcept {
      auto &self = from(host);
      // The page id is not looked up here; an override must be ready for one it doesn't know.
      self.ensureMainThread("remote_controls.suggest_page");
      self.remoteControlsSuggestPage(page_id);
   }

   //---------------- //
   // clap_host_state //
   //-----------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapStateMarkDirty(const clap_host *host) noexcept {
      auto &self = from(host);
      self.ensureMainThread("state.mark_dirty");
      self.stateMarkDirty();
   }

   //----------------//
   // clap_host_tail //
   //----------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapTailChanged(const clap_host_t *host) noexcept {
      auto &self = from(host);
      // Required on the audio thread, since expectedState defaults to true. A call from the main
      // thread is reported.
      self.ensureAudioThread("tail.changed");
      self.tailChanged();
   }

   //-------------------------//
   // clap_host_timer_support //
   //-------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapTimerSupportRegisterTimer(const clap_host *host,
                                                  uint32_t period_ms,
                                                  clap_id *timer_id) noexcept {
      auto &self = from(host);
      self.ensureMainThread("timer_support.register_timer");
      // timer_id is an output pointer passed through untouched. The override has to write the new
      // id there when it returns true; the default returns false and writes nothing.
      return self.timerSupportRegisterTimer(period_ms, timer_id);
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapTimerSupportUnregisterTimer(const clap_host *host,
                                                    clap_id timer_id) noexcept {
      auto &self = from(host);
      self.ensureMainThread("timer_support.unregister_timer");
      return self.timerSupportUnregisterTimer(timer_id);
   }

   //------------------------//
   // clap_host_thread_check //
   //------------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapThreadCheckIsMainThread(const clap_host_t *host) noexcept {
      // No ensure call belongs here, because asking which thread one is on must be allowed on
      // every thread. The answer comes from the same virtual method that the checks use, so a
      // plugin and the checks agree.
      auto &self = from(host);
      return self.threadCheckIsMainThread();
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapThreadCheckIsAudioThread(const clap_host_t *host) noexcept {
      auto &self = from(host);
      return self.threadCheckIsAudioThread();
   }

   //-----------------------//
   // clap_host_thread_pool //
   //-----------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapThreadPoolRequestExec(const clap_host *host, uint32_t num_tasks) noexcept {
      auto &self = from(host);
      // Restricted to the audio thread. The default threadPoolRequestExec() returns false, which
      // tells the plugin that the tasks were not executed.
      self.ensureAudioThread("thread_pool.request_exec");
      return self.threadPoolRequestExec(num_tasks);
   }

   //--------------------//
   // clap_host_surround //
   //--------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::clapSurroundChanged(const clap_host *host) noexcept {
      auto &self = from(host);
      self.ensureMainThread("surround.changed");
      self.surroundChanged();
   }

   //-------------------//
   // clap_host_webview //
   //-------------------//
   template <MisbehaviourHandler h, CheckingLevel l>
   bool Host<h, l>::clapWebviewSend(const clap_host_t *host, const void *buffer, uint32_t size) {
      auto &self = from(host);
      // Size and buffer are not validated before the forward, so an empty or null message reaches
      // webviewSend() unchanged.
      self.ensureMainThread("webview.send");
      return self.webviewSend(buffer, size);
   }

   /////////////////////
   // Thread Checking //
   /////////////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::ensureMainThread(const char *method) const noexcept {
      // At level None the function returns before the virtual thread query, so the check costs
      // nothing and wrong-thread calls go unreported.
      if (l == CheckingLevel::None)
         return;

      if (threadCheckIsMainThread())
         return;

      // The stream is created after the early returns, so correct calls don't pay for building
      // text or allocating memory.
      std::ostringstream msg;
      msg << "Plugin called the method " << method
          << "() on wrong thread! It must be called on main thread!";
      // The temporary string lives until the call returns, which covers the c_str() pointer taken
      // by the overload. A logLog() override that defers its output must copy the text.
      pluginMisbehaving(msg.str());
   }

   template <MisbehaviourHandler h, CheckingLevel l>
   void Host<h, l>::ensureAudioThread(const char *method, bool expectedState) const noexcept {
      if (l == CheckingLevel::None)
         return;

      // One comparison serves both rules. With expectedState true, the query must give true; with
      // false, it must give false. A plugin on the audio thread thus passes tail.changed (true ==
      // true) and fails params.request_flush (true == false).
      if (threadCheckIsAudioThread() == expectedState)
         return;

      std::ostringstream msg;
      // The inserted word follows expectedState, not the query result, because the text states the
      // rule and not where the caller was.
      msg << "Plugin called the method " << method << "() on wrong thread! It must "
          << (expectedState ? "" : "not ") << "be called on audio thread!";
      pluginMisbehaving(msg.str());
   }

   ///////////////
   // Utilities //
   ///////////////
   template <MisbehaviourHandler h, CheckingLevel l>
   Host<h, l> &Host<h, l>::from(const clap_host *host) noexcept {
      // The comparison relies on the order of the CheckingLevel values. At a level below Minimal
      // both tests disappear and a null host is dereferenced unchecked.
      if (l >= CheckingLevel::Minimal) {
         // This has to precede the read of host_data. It ends the process whatever h is, because
         // without an object neither logLog() nor pluginMisbehaving() can be called.
         if (!host) CLAP_HELPERS_UNLIKELY {
            std::cerr << "Passed an null host pointer" << std::endl;
            std::terminate();
         }
      }

      // host_data is a void pointer, so the cast can't verify anything: it is correct because the
      // constructor stored a Host pointer of this same instantiation. A struct copied by the
      // plugin still works, as long as its host_data is kept.
      auto self = static_cast<Host *>(host->host_data);
      if (l >= CheckingLevel::Minimal) {
         // Catches a clap_host whose host_data was cleared or never set. A non-null pointer to
         // something else passes this test.
         if (!self) CLAP_HELPERS_UNLIKELY {
            std::cerr << "Passed an invalid host pointer because the host_data is null"
                      << std::endl;
            std::terminate();
         }
      }

      return *self;
   }
}} // namespace clap::helpers
