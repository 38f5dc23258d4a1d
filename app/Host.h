#pragma once
// The desktop host: reads the command line, points the engine at its folders, loads the loader scene and
// runs the frame loop until the frame or time budget is spent or the game quits.
namespace app {

int RunHost(int argc, char** argv);

}  // namespace app
