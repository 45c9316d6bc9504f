#pragma once

#include <string_view>

#include "engine/core/Event.h"

// A hub lists each of its events once, as a row X(Name, payload types...) of a table macro, and
// HOPBRAWL_EVENT_HUB(Hub, TABLE) expands that table into the hub's body:
// - every event a static member whose default handler ignores the payload, so no handler list is
//   ever empty and raisers never test for subscribers;
// - kName and ForEachEvent(visit), which calls visit(name, event) for every row in table order;
// - Reset(), every event back to its default handler alone.
// The reset between runs and the automation binding walk ForEachEvent, so a row added to a
// table is declared, reset and raisable by name with no other edit.

#define HOPBRAWL_HUB_EVENT(name, ...) static inline engine::Event<__VA_ARGS__> name{[](auto...) {}};

#define HOPBRAWL_HUB_VISIT(name, ...) visit(std::string_view(#name), name);

// The walk alone, for a hub whose rows carry more than a name and payload types: it reads only
// each row's first column.
#define HOPBRAWL_HUB_WALK(Hub, TABLE)                                       \
    static constexpr std::string_view kName = #Hub;                         \
    template <class Visit>                                                  \
    static void ForEachEvent(Visit&& visit) {                               \
        TABLE(HOPBRAWL_HUB_VISIT)                                           \
    }                                                                       \
    static void ResetEvents() {                                             \
        ForEachEvent([](std::string_view, auto& event) { event.Reset(); }); \
    }

#define HOPBRAWL_EVENT_HUB(Hub, TABLE) \
    TABLE(HOPBRAWL_HUB_EVENT)          \
    HOPBRAWL_HUB_WALK(Hub, TABLE)      \
    static void Reset() {              \
        ResetEvents();                 \
    }
