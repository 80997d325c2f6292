#pragma once
// Engine internal: what the rest of the engine asks of the director, and the game never may.
namespace eng {

class Layer;
class Renderer;
class Scheduler;

struct DirectorInternal {
    // A layer with touches or the back key on has entered the running scene (Layer does it on enter).
    static void registerLayer(Layer* l);
    static void unregisterLayer(Layer* l);   // it left the scene or turned both off
    static void setRenderer(Renderer* r);    // the engine's renderer at boot; null at shutdown
    static Renderer* renderer();             // what frames draw into; null before boot
    // Draws the current scene (both scenes during a transition) without stepping time or presenting.
    static void draw();
    static Scheduler& scheduler();           // the one behind every node's scheduled calls
};

}  // namespace eng
