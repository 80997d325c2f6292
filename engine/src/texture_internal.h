#pragma once
// Engine internal: textures made from SDL textures, and the SDL texture behind a texture.
#include <engine/texture.h>

#include <string>

struct SDL_Texture;

namespace eng {

struct TextureInternal {
    // Wraps an SDL texture of the active renderer (takes ownership). Autoreleased, like every factory.
    static Texture* wrap(SDL_Texture* t, int w, int h, std::string key, bool placeholder = false);
    // The SDL texture behind t; null for a placeholder made while no renderer was up.
    static SDL_Texture* handle(const Texture& t) { return t.tex_; }
};

}  // namespace eng
