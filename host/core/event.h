#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/core/object.h"

namespace host {

namespace detail {
// What a connection needs to reach its event: shared by the event and kept
// weakly by connections, so a connection outliving its event is harmless.
class EventCoreBase {
 public:
  virtual ~EventCoreBase() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  virtual bool IsConnected(std::uint64_t id) const = 0;
};
}  // namespace detail

// One listener attached to one event. A plain value: copying it does not
// copy the listener; it only names it.
class Connection {
 public:
  Connection() = default;
  std::uint64_t Id() const { return id_; }
  // False once removed, or once the event is gone.
  bool Connected() const;
  void Disconnect();

 private:
  template <class...>
  friend class Event;
  Connection(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id)
      : core_(std::move(core)), id_(id) {}
  std::weak_ptr<detail::EventCoreBase> core_;
  std::uint64_t id_ = 0;
};

// Removes its listener when it dies: a member of the listening object ties
// the listener's life to its owner's. Safe when the event died first.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit on purpose
  ~ScopedConnection() { c_.Disconnect(); }
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::exchange(o.c_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;

  bool Connected() const { return c_.Connected(); }
  void Reset() { c_.Disconnect(); c_ = {}; }
  // Gives up ownership: the listener stays attached.
  Connection Release() { return std::exchange(c_, {}); }

 private:
  Connection c_;
};

// A multicast event with up to four arguments. Listeners run in the order
// they were added. During a raise the listener list may change: a listener
// removed during the raise is not called later in it, one added during the
// raise is first called by the next raise. An exception from a listener ends
// the raise and reaches the caller; the event stays consistent.
//
// A listener added with an owner (a component or a game object) lives no
// longer than its owner: once the owner is destroyed the listener is never
// called again, its connection reads disconnected, and the event drops it.
template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 4, "Event takes at most four arguments");

 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // An empty listener is not attached; the connection returned is empty.
  Connection Add(Listener listener) { return Attach(std::move(listener), LifeToken{}); }
  // Tied to the owner's life. A listener that captures its owner can rely
  // on it: it is never called after the owner is gone.
  Connection Add(const Object& owner, Listener listener) {
    return Attach(std::move(listener), owner.lifeToken());
  }

  // Removes the listener if it belongs to this event; false otherwise.
  bool Remove(const Connection& c) {
    if (!core_ || c.core_.lock() != core_ || !core_->IsConnected(c.id_)) return false;
    core_->Disconnect(c.id_);
    return true;
  }

  void RemoveAll() {
    if (!core_) return;
    if (core_->raising > 0) {
      for (auto& item : core_->items) item.removed = true;
      for (auto& item : core_->pending) item.removed = true;
      core_->dirty = true;
    } else {
      core_->items.clear();
    }
    core_->live = 0;
  }

  void Raise(Args... args) {
    if (!core_) return;
    // A listener may destroy the event's owner: the local copy keeps the
    // list alive until the raise is over.
    std::shared_ptr<Core> core = core_;
    RaiseScope scope(*core);
    const std::size_t n = core->items.size();  // items never grow during a raise
    for (std::size_t i = 0; i < n; ++i) {
      Item& item = core->items[i];
      // An earlier listener may have destroyed a later one's owner.
      if (!item.removed && !core->Drop(item)) item.fn(args...);
    }
  }
  void operator()(Args... args) { Raise(std::move(args)...); }

  int Count() const {
    if (!core_) return 0;
    core_->DropOrphans();
    return core_->live;
  }

 private:
  struct Item {
    std::uint64_t id;
    Listener fn;
    bool removed;
    LifeToken owner;  // generation 0: tied to nothing

    bool Orphaned() const { return owner.generation != 0 && !detail::LifeTable::Alive(owner); }
  };

  Connection Attach(Listener listener, LifeToken owner) {
    if (!listener) return {};
    if (!core_) core_ = std::make_shared<Core>();
    // Owners die without telling their events, so each addition sweeps
    // up what they left: an event that is never raised does not grow.
    core_->DropOrphans();
    std::uint64_t id = core_->nextId++;
    auto& list = core_->raising > 0 ? core_->pending : core_->items;
    list.push_back({id, std::move(listener), false, owner});
    ++core_->live;
    return Connection(core_, id);
  }

  struct Core final : detail::EventCoreBase {
    // Listeners added while raising wait in `pending`, so `items` never
    // reallocates under a running listener; removals only mark.
    std::vector<Item> items;
    std::vector<Item> pending;
    std::uint64_t nextId = 1;
    int raising = 0;
    int live = 0;
    bool dirty = false;

    Item* Find(std::uint64_t id) {
      for (auto* list : {&items, &pending}) {
        for (auto& item : *list) {
          if (item.id == id && !item.removed) return &item;
        }
      }
      return nullptr;
    }

    // Marks a listener whose owner is gone as removed; true when it was.
    bool Drop(Item& item) {
      if (item.removed || !item.Orphaned()) return false;
      item.removed = true;
      --live;
      dirty = true;
      return true;
    }

    void DropOrphans() {
      bool dropped = false;
      for (auto* list : {&items, &pending}) {
        for (auto& item : *list) dropped = Drop(item) || dropped;
      }
      if (dropped && raising == 0) Settle();
    }

    void Disconnect(std::uint64_t id) override {
      Item* item = Find(id);
      if (item == nullptr) return;
      --live;
      if (raising > 0) {
        item->removed = true;
        dirty = true;
        return;
      }
      std::erase_if(items, [id](const Item& i) { return i.id == id; });
    }

    bool IsConnected(std::uint64_t id) const override {
      for (const auto* list : {&items, &pending}) {
        for (const auto& item : *list) {
          if (item.id == id && !item.removed) return !item.Orphaned();
        }
      }
      return false;
    }

    void Settle() {
      if (!dirty && pending.empty()) return;
      std::erase_if(items, [](const Item& i) { return i.removed; });
      for (auto& item : pending) {
        if (!item.removed) items.push_back(std::move(item));
      }
      pending.clear();
      dirty = false;
    }
  };

  struct RaiseScope {
    explicit RaiseScope(Core& c) : core(c) { ++core.raising; }
    ~RaiseScope() {
      if (--core.raising == 0) core.Settle();
    }
    Core& core;
  };

  std::shared_ptr<Core> core_;
};

inline bool Connection::Connected() const {
  auto core = core_.lock();
  return core && core->IsConnected(id_);
}

inline void Connection::Disconnect() {
  if (auto core = core_.lock()) core->Disconnect(id_);
  core_.reset();
}

}  // namespace host
