#pragma once

#include <memory>

#include "host/anim/animation.h"

namespace pugi {
class xml_node;
}

namespace host {

class ReadContext;

// A clip written in a scene or template file, for an AnimationClip field:
//
//   <clip name="Destroying" wrap="Once">
//     <curve path="Sprite" property="localScale.x" keys="0,1; 0.1,1.25; 0.25,0"/>
//     <event time="0.25" function="PlayAnimation" arg="Idle"/>
//   </clip>
//
// name: the clip's name (required). wrap: a WrapMode member (default
// Default). Each curve animates one property of the object at `path` below
// the animated object (empty: the object itself), through its keys: time,value
// pairs separated by ";", times increasing, straight between keys. A curve
// with an unknown property or bad keys is warned about and left out. Each
// event calls the operation `function` of the animated object's receivers
// with the text `arg` (optional) when playback passes `time` seconds; one
// without a function or with a time that is no number of 0 or more is
// warned about and left out. A clip without a name is warned about and none.
std::shared_ptr<AnimationClip> ReadClip(const pugi::xml_node& element, ReadContext& ctx);

}  // namespace host
