/*
 * Turns the C callback interface that a CLAP plugin expects from its host into a C++ class whose
 * virtual methods a host program overrides. The plugin receives the clap_host struct, asks it for
 * extensions and gets back static tables of function pointers. Each pointer leads to a static
 * function that finds the C++ object through host_data, in many cases checks the calling thread,
 * and then forwards to a virtual method. Except for the thread check, a built-in extension is
 * offered when its implements method returns true, so that method is overridden together with the
 * callbacks it announces.
 */
#pragma once

#include <string>

#include <clap/all.h>

#include "version-check.hh"

#include "checking-level.hh"
#include "misbehaviour-handler.hh"

namespace clap { namespace helpers {
   // h selects whether reported misbehaviour ends the process and l selects how much checking is
   // done. Both are compile-time constants, so each pair of values gives a distinct class with its
   // own static tables and its own callback functions.
   template <MisbehaviourHandler h, CheckingLevel l>
   class Host {
   public:
      // not copyable, not moveable
      Host(const Host &) = delete;
      // The embedded clap_host stores the address of this object in host_data. A copied or moved
      // struct would still point at the source object, and callbacks would then reach the wrong
      // instance or a destroyed one.
      Host(Host &&) = delete;
      Host &operator=(const Host &) = delete;
      Host &operator=(Host &&) = delete;

      // The pointer refers to a member of this object, so it stays at one address for the whole
      // lifetime of the host and dangles afterwards. Plugins that hold it must be gone before the
      // Host is destroyed.
      const clap_host *clapHost() const { return &_host; }

      ///////////////////////////
      // Misbehaviour handling //
      ///////////////////////////
      void pluginMisbehaving(const char *msg) const noexcept;
      void pluginMisbehaving(const std::string &msg) const noexcept { pluginMisbehaving(msg.c_str()); }
      void hostMisbehaving(const char *msg) const noexcept;
      void hostMisbehaving(const std::string &msg) const noexcept { hostMisbehaving(msg.c_str()); }

      /////////////////////////
      // Methods to override //
      /////////////////////////

      // clap_host_thread_check
      virtual bool threadCheckIsMainThread() const noexcept = 0;
      // Both thread queries are mandatory because ensureMainThread() and ensureAudioThread()
      // depend on them and the thread check extension is always offered. They can be called from
      // whichever thread the plugin happens to be on, so an override has to cope with concurrent
      // calls.
      virtual bool threadCheckIsAudioThread() const noexcept = 0;

   protected:
      // The four strings are stored as bare pointers, not copied, so they must stay valid as long
      // as the host does. String literals meet this.
      Host(const char *name, const char *vendor, const char *url, const char *version);
      // Being protected, it keeps outside code from deleting a host through a Host pointer;
      // destruction goes through the derived class.
      virtual ~Host() = default;

      /////////////////////////
      // Methods to override //
      /////////////////////////

      // clap_host
      virtual void requestRestart() noexcept = 0;
      // The three request methods are forwarded without a thread check, so an override can't
      // assume that it runs on the main thread.
      virtual void requestProcess() noexcept = 0;
      virtual void requestCallback() noexcept = 0;

      // Gates the draft extensions in addition to their own implements method: webview is offered
      // when both return true.
      virtual bool enableDraftExtensions() const noexcept { return false; }
      // Asked before the built-in tables. A non-null result is handed to the plugin as is, so an
      // override can add an extension or replace a built-in one, and must return null for ids it
      // doesn't handle.
      virtual const void* getExtension(const char* extensionId) const noexcept { return nullptr; }

      // clap_host_audio_ports
      virtual bool implementsAudioPorts() const noexcept { return false; }
      virtual bool audioPortsIsRescanFlagSupported(uint32_t flag) noexcept { return false; }
      virtual void audioPortsRescan(uint32_t flags) noexcept {}

      // clap_host_gui
      virtual bool implementsGui() const noexcept { return false; }
      virtual void guiResizeHintsChanged() noexcept {}
      // The gui callbacks arrive with no thread check in front of them. The false default tells
      // the plugin that its request was refused.
      virtual bool guiRequestResize(uint32_t width, uint32_t height) noexcept { return false; }
      virtual bool guiRequestShow() noexcept { return false; }
      virtual bool guiRequestHide() noexcept { return false; }
      virtual void guiClosed(bool wasDestroyed) noexcept {}

      // clap_host_latency
      virtual bool implementsLatency() const noexcept { return false; }
      virtual void latencyChanged() noexcept {}

      // clap_host_log
      virtual bool implementsLog() const noexcept { return false; }
      // Also receives this class's own misbehaviour reports once implementsLog() is true, which is
      // why it is const. Overriding implementsLog() alone sends those reports into this empty body
      // instead of to stderr.
      virtual void logLog(clap_log_severity severity, const char *message) const noexcept {}

      // clap_host_params
      virtual bool implementsParams() const noexcept { return false; }
      virtual void paramsRescan(clap_param_rescan_flags flags) noexcept {}
      virtual void paramsClear(clap_id paramId, clap_param_clear_flags flags) noexcept {}
      // Arrives after a check that the caller is not on the audio thread; other threads, not just
      // the main one, pass that check.
      virtual void paramsRequestFlush() noexcept {}

      // clap_host_posix_fd_support
      virtual bool implementsPosixFdSupport() const noexcept { return false; }
      virtual bool posixFdSupportRegisterFd(int fd, clap_posix_fd_flags_t flags) noexcept { return false; }
      virtual bool posixFdSupportModifyFd(int fd, clap_posix_fd_flags_t flags) noexcept { return false; }
      virtual bool posixFdSupportUnregisterFd(int fd) noexcept { return false; }

      // clap_host_remote_controls
      virtual bool implementsRemoteControls() const noexcept { return false; }
      virtual void remoteControlsChanged() noexcept {}
      virtual void remoteControlsSuggestPage(clap_id pageId) noexcept {}

      // clap_host_state
      virtual bool implementsState() const noexcept { return false; }
      virtual void stateMarkDirty() noexcept {}

      // clap_host_timer_support
      virtual bool implementsTimerSupport() const noexcept { return false; }
      virtual bool timerSupportRegisterTimer(uint32_t periodMs, clap_id *timerId) noexcept { return false; }
      virtual bool timerSupportUnregisterTimer(clap_id timerId) noexcept { return false; }

      // clap_host_tail
      virtual bool implementsTail() const noexcept { return false; }
      // Checked against the audio thread, unlike latencyChanged(), which is checked against the
      // main thread. An override therefore runs in real-time context and should not block.
      virtual void tailChanged() noexcept {}

      // clap_host_thread_pool
      virtual bool implementsThreadPool() const noexcept { return false; }
      virtual bool threadPoolRequestExec(uint32_t numTasks) noexcept { return false; }

      // clap_host_surround
      virtual bool implementsSurround() const noexcept { return false; }
      virtual void surroundChanged() noexcept {}

      // clap_host_webview
      virtual bool implementsWebview() const noexcept { return false; }
      virtual bool webviewSend(const void *buffer, uint32_t size) const noexcept { return false; }

      /////////////////////
      // Thread Checking //
      /////////////////////
      void ensureMainThread(const char *method) const noexcept;
      // Passing false for expectedState inverts the rule, so that being on the audio thread
      // becomes the violation.
      void ensureAudioThread(const char *method, bool expectedState = true) const noexcept;

      ///////////////
      // Utilities //
      ///////////////
      static Host &from(const clap_host *host) noexcept;

   private:
      // Filled once by the constructor and never changed. Its host_data field is the sole link
      // from a C callback back to this object.
      const clap_host _host;

      /////////////////////
      // CLAP Interfaces //
      /////////////////////

      // clap_host
      static const void *clapGetExtension(const clap_host_t *host,
                                          const char *extension_id) noexcept;
      // Static because a C function pointer can't carry an object; the host argument takes the
      // place of this.
      static void clapRequestRestart(const clap_host_t *host) noexcept;
      static void clapRequestProcess(const clap_host_t *host) noexcept;
      static void clapRequestCallback(const clap_host_t *host) noexcept;

      // clap_host_audio_ports
      static bool clapAudioPortsIsRescanFlagSupported(const clap_host_t *host, uint32_t flag) noexcept;
      static void clapAudioPortsRescan(const clap_host_t *host, uint32_t flags) noexcept;

      // clap_host_gui
      static void clapGuiResizeHintsChanged(const clap_host_t *host) noexcept;
      static bool clapGuiRequestResize(const clap_host_t *host,
                                       uint32_t width,
                                       uint32_t height) noexcept;
      static bool clapGuiRequestShow(const clap_host_t *host) noexcept;
      static bool clapGuiRequestHide(const clap_host_t *host) noexcept;
      static void clapGuiClosed(const clap_host_t *host, bool was_destroyed) noexcept;

      // clap_host_latency
      static void clapLatencyChanged(const clap_host_t *host) noexcept;

      // clap_host_log
      static void clapLogLog(const clap_host_t *host,
                             clap_log_severity severity,
                             const char *message) noexcept;

      // clap_host_params
      static void clapParamsRescan(const clap_host_t *host, clap_param_rescan_flags flags) noexcept;
      static void clapParamsClear(const clap_host_t *host,
                                  clap_id param_id,
                                  clap_param_clear_flags flags) noexcept;
      static void clapParamsRequestFlush(const clap_host_t *host) noexcept;

      // clap_host_posix_fd_support
      static bool clapPosixFdSupportRegisterFd(const clap_host *host, int fd, clap_posix_fd_flags_t flags) noexcept;
      static bool clapPosixFdSupportModifyFd(const clap_host *host, int fd, clap_posix_fd_flags_t flags) noexcept;
      static bool clapPosixFdSupportUnregisterFd(const clap_host *host, int fd) noexcept;

      // clap_host_remote_controls
      static void clapRemoteControlsChanged(const clap_host *host) noexcept;
      static void clapRemoteControlsSuggestPage(const clap_host *host, clap_id page_id) noexcept;

      // clap_host_state
      static void clapStateMarkDirty(const clap_host *host) noexcept;

      // clap_host_timer_support
      static bool clapTimerSupportRegisterTimer(const clap_host *host,
                                                uint32_t period_ms,
                                                clap_id *timer_id) noexcept;
      static bool clapTimerSupportUnregisterTimer(const clap_host *host, clap_id timer_id) noexcept;

      // clap_host_tail
      static void clapTailChanged(const clap_host_t *host) noexcept;

      // clap_host_thread_check
      static bool clapThreadCheckIsMainThread(const clap_host_t *host) noexcept;
      static bool clapThreadCheckIsAudioThread(const clap_host_t *host) noexcept;

      // clap_host_thread_pool
      static bool clapThreadPoolRequestExec(const clap_host *host, uint32_t num_tasks) noexcept;

      // clap_host_surround
      static void clapSurroundChanged(const clap_host_t *host) noexcept;

      // clap_host_webview
      static bool clapWebviewSend(const clap_host_t *host, const void *buffer, uint32_t size);

      // interfaces
      static const clap_host_audio_ports _hostAudioPorts;
      // These tables hold no per-object state, so all hosts of one instantiation share them and
      // the plugin may keep their addresses for as long as the code stays loaded.
      static const clap_host_gui _hostGui;
      static const clap_host_latency _hostLatency;
      static const clap_host_log _hostLog;
      static const clap_host_params _hostParams;
      static const clap_host_posix_fd_support _hostPosixFdSupport;
      static const clap_host_remote_controls _hostRemoteControls;
      static const clap_host_state _hostState;
      static const clap_host_timer_support _hostTimerSupport;
      static const clap_host_tail _hostTail;
      static const clap_host_thread_check _hostThreadCheck;
      static const clap_host_thread_pool _hostThreadPool;
      static const clap_host_surround _hostSurround;
      static const clap_host_webview _hostWebview;
   };
}} // namespace clap::helpers
