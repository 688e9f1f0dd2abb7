/*
 * Names the reactions to misbehaviour: ignoring it or terminating.
 */
#pragma once

namespace clap { namespace helpers {
   enum class MisbehaviourHandler {
      Ignore,
      Terminate,
   };
}} // namespace clap::helpers
