#pragma once

namespace host {
class TypeRegistry;
}

// Registers the story folder's component types: the question popup, the
// dialogues, speech bubbles, characters, the tutorial hand and the story
// animator.
void RegisterStoryTypes(host::TypeRegistry& registry);
