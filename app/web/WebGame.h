// The game in a browser tab. The browser runs the frames (requestAnimationFrame); the page's
// script reads the state dump through moffles_dump(), hears of the first drawn frame through
// Module.onFirstFrame(scene), and a hidden tab pauses the game and its sound.
#pragma once

namespace moffles {

class Engine;
struct Options;

// Opens the canvas, loads the first scene and hands the frames to the browser. Returns only when
// the game could not start (1); otherwise the browser keeps it running after main has left.
int RunInBrowser(Engine& engine, const Options& o, bool& contentFailed);

}  // namespace moffles
