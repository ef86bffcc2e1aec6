// Rendering, all in one include: cameras, mesh renderers, materials, textures, meshes, render
// targets and pictures, the overlay, and the render system that draws them.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/picture.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
