/*
 * Stores CLAP events of varying size in one Heap and keeps their byte offsets, in insertion order,
 * in a vector. push() enlarges both stores when they are full, while tryPush() reports failure
 * instead; both also copy the payload of core sysex events into the heap. The same list can be
 * handed to C code as an input list, a growing output list or a bounded output list, each struct
 * leading back here through its ctx field.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>
#include <functional>
#include <algorithm>

#include <clap/events.h>

#include "heap.hh"

namespace clap { namespace helpers {

   class EventList {
   public:
      using SpaceResolver = std::function<clap_id(clap_id)>;

      explicit EventList(uint32_t initialHeapSize = 4096,
                         uint32_t initialEventsCapacity = 128,
                         uint32_t maxEventSize = 1024,
                         const SpaceResolver& spaceResolver = {})
         : _maxEventSize(maxEventSize), _heap(initialHeapSize) {
         _events.reserve(initialEventsCapacity);

         // TODO: resolve known events space
      }

      // The C structs below hold this object's address in ctx, so a copied struct would still act
      // on the source list.
      EventList(const EventList &) = delete;
      EventList(EventList &&) = delete;
      EventList &operator=(const EventList &) = delete;
      EventList &operator=(EventList &&) = delete;

      // Alignment tryPush() uses for every event, since a header gives the size of the full event
      // struct but not its alignment.
      static const constexpr size_t SAFE_ALIGN = 8;

      void reserveEvents(size_t capacity) { _events.reserve(capacity); }

      void reserveHeap(size_t size) { _heap.reserve(size); }

      // The returned event is zero-filled except for its size, so the caller must set the other
      // header fields. The pointer holds only until the heap next grows or is cleared.
      clap_event_header *allocate(size_t align, size_t size) {
         assert(size >= sizeof(clap_event_header));
         if (size > _maxEventSize)
            throw std::invalid_argument("size is greater than the maximum allowed event size");

         // ensure we have space to store into the vector
         if (_events.capacity() == _events.size())
            _events.reserve(_events.capacity() * 2);

         auto ptr = _heap.allocate(align, size);
         // An offset stays correct when growing the heap moves its block; a stored pointer would
         // not.
         _events.push_back(static_cast<uint32_t>(_heap.offsetFromBase(ptr)));
         auto hdr = static_cast<clap_event_header *>(ptr);
         hdr->size = static_cast<uint32_t>(size);
         return hdr;
      }

      // Never grows either store: it returns null if the event exceeds _maxEventSize, the offset
      // vector is at capacity or the heap lacks room. That makes it usable where memory must not
      // be allocated.
      clap_event_header *tryAllocate(size_t align, size_t size) {
         assert(size >= sizeof(clap_event_header));
         if (size > _maxEventSize)
            return nullptr;

         // ensure we have space to store into the vector
         if (_events.capacity() == _events.size())
            return nullptr;

         auto ptr = _heap.tryAllocate(align, size);
         if (!ptr)
            return nullptr;

         // Spare capacity was checked above, so this push_back() does not allocate.
         _events.push_back(static_cast<uint32_t>(_heap.offsetFromBase(ptr)));
         auto hdr = static_cast<clap_event_header *>(ptr);
         hdr->size = static_cast<uint32_t>(size);
         return hdr;
      }

      template <typename T>
      T *allocate() {
         return allocate(alignof(T), sizeof(T));
      }

      // Tries the bounded path first and enlarges the heap only after that fails. An event larger
      // than _maxEventSize is refused by both attempts and so ends in std::bad_alloc.
      void push(const clap_event_header *h) {
         if (_events.size() == _events.capacity())
            _events.reserve(_events.capacity() * 2);

         if (!tryPush(h)) {
            growHeap(h->size);

            if (!tryPush(h)) {
               // It is very likely that grow heap didn't allocate enough space, so check for a bug
               // in growHeap()
               throw std::bad_alloc();
            }
         }
      }

      // Copies h->size bytes, so h must point to the complete event struct and not to a bare
      // header. On false the event is not in the list.
      bool tryPush(const clap_event_header *h) {
         auto ptr = tryAllocate(SAFE_ALIGN, h->size);
         if (!ptr)
            return false;

         std::memcpy(ptr, h, h->size);

         // Type numbers have meaning only within their event space, so the space is checked before
         // the type.
         if (h->space_id == CLAP_CORE_EVENT_SPACE_ID) {
            switch (h->type) {
            case CLAP_EVENT_MIDI_SYSEX: {
               auto ev = reinterpret_cast<clap_event_midi_sysex *>(ptr);
               // The memcpy copied only the pointer to the sysex bytes, which still belong to the
               // sender, so the bytes need their own room here. They need no alignment, hence 1.
               // tryAllocate() never moves the block, so ptr and ev remain valid.
               auto buffer = static_cast<uint8_t *>(_heap.tryAllocate(1, ev->size));
               if (!buffer) {
                  // Drops the offset that tryAllocate() added, or the list would show an event
                  // whose buffer still points to the sender's memory.
                  _events.pop_back();
                  return false;
               }
               std::copy_n(ev->buffer, ev->size, buffer);
               ev->buffer = buffer;
               // ev->buffer is now an absolute address inside this heap, which realloc() could
               // leave dangling.
               _canReallocHeap = false;
            } break;
            }
         }

         return true;
      }

      // at() throws std::out_of_range for a bad index. The pointer is computed from the current
      // base on each call, so fetch it again after anything that may grow the heap.
      clap_event_header *get(uint32_t index) const {
         const auto offset = _events.at(index);
         auto const ptr = _heap.ptrFromBase(offset);
         return static_cast<clap_event_header *>(ptr);
      }

      size_t size() const { return _events.size(); }

      bool empty() const { return _events.empty(); }

      // Both stores keep their capacity, so refilling the list needs no new allocation up to its
      // former size. With no sysex pointers left, the heap may be reallocated again.
      void clear() {
         _heap.clear();
         _events.clear();
         _canReallocHeap = true;
      }

      const clap_input_events *clapInputEvents() const noexcept { return &_inputEvents; }

      const clap_output_events *clapOutputEvents() const noexcept { return &_outputEvents; }

      // Pushing through this list returns false when there is no room, where clapOutputEvents()
      // would grow the storage.
      const clap_output_events *clapBoundedOutputEvents() const noexcept {
         return &_boundedOutputEvents;
      }

      Heap &heap() { return _heap; }
      const Heap &heap() const { return _heap; }

   private:
      static uint32_t clapSize(const struct clap_input_events *list) {
         auto *self = static_cast<const EventList *>(list->ctx);
         return static_cast<uint32_t>(self->size());
      }

      static const clap_event_header_t *clapGet(const struct clap_input_events *list,
                                                uint32_t index) {
         auto *self = static_cast<const EventList *>(list->ctx);
         return self->get(index);
      }

      static bool clapPushBack(const struct clap_output_events *list,
                               const clap_event_header *event) {
         auto *self = static_cast<EventList *>(list->ctx);
         self->push(event);
         return true;
      }

      static bool clapBoundedPushBack(const struct clap_output_events *list,
                                      const clap_event_header_t *event) {
         auto *self = static_cast<EventList *>(list->ctx);
         return self->tryPush(event);
      }

      // Adds the larger of the old size and 16 times the requested space. From 4096 bytes, a
      // 32-byte event gives 4096 + max(4096, 512) = 8192, and a 1024-byte event gives 4096 +
      // max(4096, 16384) = 20480.
      void growHeap(size_t minFreeSpace) {
         const size_t oldSize = _heap.size();
         const size_t newSize = oldSize + std::max(oldSize, 16 * minFreeSpace);

         // Without sysex events nothing in the heap points into it, and the stored offsets hold
         // even if the block moves.
         if (_canReallocHeap) {
            _heap.reserve(newSize);
            return;
         }

         std::vector<uint32_t> events(std::move(_events));
         _events = std::vector<uint32_t>(events.capacity());

         // The old block stays allocated in this local until the function returns, because the
         // sysex events read from it still point into it. The move leaves _heap with size 0, so
         // reserve() obtains a separate block.
         Heap heap(std::move(_heap));
         _heap.reserve(newSize);

         // we need to perform a full copy of all the events in case there was some pointers in
         for (auto offset : events) {
            auto const ptr = heap.ptrFromBase(offset);
            auto hdr = static_cast<clap_event_header *>(ptr);
            push(hdr);
         }
      }

      const clap_input_events _inputEvents = {this, &clapSize, &clapGet};
      const clap_output_events _outputEvents = {this, &clapPushBack};
      const clap_output_events _boundedOutputEvents = {this, &clapBoundedPushBack};

      // Limits the event struct only; a sysex payload is taken straight from the heap and is not
      // measured against it.
      const uint32_t _maxEventSize;

      Heap _heap;
      std::vector<uint32_t> _events;

      // If the heap can be realloc()'ated or not.
      // If any complex event involving pointers, like sysex are in the list then it can't be
      // simply reallocated, and needs to go through the creation of a new heap and vector and
      // re-insert all elements again.
      bool _canReallocHeap = true;
   };

}} // namespace clap::helpers
