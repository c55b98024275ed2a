#pragma once

namespace host {
class TypeRegistry;
}

// Registers the story folder's component types: "Question", "QuestionByExit".
void RegisterStoryTypes(host::TypeRegistry& registry);
