// The live scene as JSON, in the form the runner's dumps use: every object
// with its transform, and every component with its fields as a scene file
// would give them.
#pragma once

#include <nlohmann/json.hpp>

namespace yt {

class Engine;

nlohmann::ordered_json dumpScene(Engine& e);

}  // namespace yt
