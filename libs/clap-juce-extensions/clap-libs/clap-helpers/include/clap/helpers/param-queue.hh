/*
 * Passes values from one producer thread to one consumer thread through a fixed ring without
 * locks. Pushing moves only the write offset and consuming moves only the read offset, while
 * reset() rewrites both.
 */
#pragma once

#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <thread>

namespace clap { namespace helpers {
   template <typename T, size_t CAPACITY>
   class ParamQueue {
   public:
      using value_type = T;

      static_assert(CAPACITY > 1, "You need at least a capacity of 2");

      ParamQueue() = default;

      void push(const T &value) {
         while (!tryPush(value))
            std::this_thread::yield();
      }

      bool tryPush(const T &value) {
         int w = _writeOffset;        // write element
         int wn = (w + 1) % CAPACITY; // next write element

         // One slot stays free so that equal offsets can only mean empty. With CAPACITY 4, w = 3
         // gives wn = 0, so a read offset of 0 means full at three elements.
         if (wn == _readOffset)
            return false;

         _data[w] = value;
         // Published after the data is stored, or the consumer could read an unwritten slot.
         _writeOffset = wn;
         return true;
      }

      bool tryPeek(T &value) {
         int r = _readOffset;
         if (r == _writeOffset)
            return false; // empty

         value = _data[r];
         return true;
      }

      void consume() {
         int r = _readOffset;
         if (r == _writeOffset) {
            assert(false && "consume should not have been called");
            return; // empty
         }

         int rn = (r + 1) % CAPACITY;
         _readOffset = rn;
      }

      bool tryPop(T &value) {
         if (!tryPeek(value))
            return false;

         consume();
         return true;
      }

      void reset() {
         _writeOffset = 0;
         _readOffset = 0;
      }

   private:
      std::array<T, CAPACITY> _data;
      std::atomic<int> _writeOffset = {0};
      std::atomic<int> _readOffset = {0};
   };
}} // namespace clap::helpers
