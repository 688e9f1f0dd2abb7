/*
 * Scoped enum for choosing one of three amounts of checking.
 */
#pragma once

namespace clap { namespace helpers {
   enum class CheckingLevel {
      None,
      Minimal,
      Maximal,
   };
}} // namespace clap::helpers
