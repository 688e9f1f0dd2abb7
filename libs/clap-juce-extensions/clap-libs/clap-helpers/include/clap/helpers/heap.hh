/*
 * Hands out aligned, zero-filled pieces of a single block by moving an offset, _brk, forward;
 * pieces are not freed one by one, only all together by clear(). Growing goes through realloc(),
 * which may move the block, so long-lived references should be kept as offsets, using
 * offsetFromBase() and ptrFromBase().
 */
#pragma once

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace clap { namespace helpers {

   /** Simple heap allocator which ensures alignment. */
   class Heap {
   public:
      explicit Heap(uint32_t initialSize = 4096) { reserve(initialSize); }
      // A failed reservation is not reported; it leaves a heap of size 0, which size() reveals.
      explicit Heap(std::nothrow_t, uint32_t initialSize = 4096) { tryReserve(initialSize); }
      ~Heap() { std::free(_base); }

      Heap(const Heap &) = delete;
      Heap &operator=(const Heap &) = delete;

      Heap(Heap &&h)
      : _size(h._size)
      , _brk(h._brk)
      , _base(h._base)
      {
         // Emptying the source keeps its destructor from freeing the block that now belongs to
         // this object.
         h._size = 0;
         h._base = nullptr;
         h._brk = 0;
      }

      Heap &operator=(Heap &&h)
      {
         std::free(_base);
         _base = h._base;
         _brk = h._brk;
         _size = h._size;

         h._size = 0;
         h._base = nullptr;
         h._brk = 0;

         return *this;
      }

      bool tryReserve(const size_t heapSize) {
         if (heapSize <= _size)
            return true;

         auto *const ptr = static_cast<uint8_t *>(std::realloc(_base, heapSize));
         // A failed realloc() leaves the old block intact, so _base and _size still describe it.
         if (!ptr)
            return false;

         _base = ptr;
         _size = heapSize;
         return true;
      }

      void reserve(const size_t heapSize) {
         if (!tryReserve(heapSize))
            throw std::bad_alloc();
      }

      void clear() { _brk = 0; }

      void *tryAllocate(size_t align, size_t size) {
         assert(_brk <= _size);
         void *ptr = _base + _brk;
         size_t space = _size - _brk;

         if (!std::align(align, size, ptr, space))
            return nullptr;

         // std::align() has moved ptr past any padding, so the offset is measured again. With an
         // 8-aligned base and _brk at 13, a 24-byte request aligned to 8 starts at 16 and leaves
         // _brk at 40.
         auto offset = static_cast<size_t>(static_cast<uint8_t *>(ptr) - _base);
         _brk = offset + size;
         // After clear() the block still holds old data, so each piece is zeroed when handed out.
         std::memset(ptr, 0, size);
         return ptr;
      }

      // Unlike tryAllocate(), this may enlarge the block, which can invalidate every pointer
      // handed out before.
      void *allocate(size_t align, size_t size) {
         assert(_brk <= _size);
         if (size + _brk > _size)
            reserve(_size * 2);

         auto ptr = tryAllocate(align, size);
         assert(ptr);
         return ptr;
      }

      void *ptrFromBase(size_t offset) const {
         assert(offset <= _brk && "out of range");

         return static_cast<uint8_t *>(_base) + offset;
      }

      size_t offsetFromBase(const void *ptr) const {
         assert(ptr >= _base && "ptr before heap's base");
         size_t offset = static_cast<size_t>(static_cast<const uint8_t *>(ptr) - _base);
         assert(offset < _size && "ptr after heap's end");
         return offset;
      }

      size_t size() const { return _size; }

      bool empty() const { return _brk == 0; }

   private:
      size_t _size = 0;
      size_t _brk = 0;
      uint8_t *_base = nullptr;
   };

}} // namespace clap::helpers
