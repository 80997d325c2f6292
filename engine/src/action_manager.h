#pragma once
// Engine internal: the list of running actions that nodes hand their actions to and the director steps.
#include <cstdint>

namespace eng {
class Action;
class Node;

namespace actions {
void add(Node* target, Action* a);           // starts the action on the target and keeps it
void remove(Node* target, Action* a);        // stops it at once
void removeAll(Node* target);
void removeByTag(Node* target, int tag);
Action* findByTag(const Node* target, int tag);
int count(const Node* target);
// Actions added from now on wait for the next step; the director takes the mark at the start of a frame.
uint64_t mark();
// Steps every action added before `mark` whose target is running and not paused.
void step(float dt, uint64_t mark);
void clear();                                // engine reset
}  // namespace actions
}  // namespace eng
