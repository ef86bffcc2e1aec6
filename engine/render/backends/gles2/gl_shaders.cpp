// The renderer's shaders: flat-lit meshes with texture and fog, overlay triangles, frame copies.
#include "engine/render/backends/gles2/gl_objects.h"

namespace engine::detail::gles2 {

// Lighting is worked out per vertex and interpolated. uModel places the vertex only for the camera
// distance, while uMvp alone decides its position on screen. With uLit 0 the mix gives 1.0, so the
// texture colour passes unchanged. A uUvTransform of (2, 2, 0.5, 0) turns uv (0.25, 0.5) into (1,
// 1).
const char* const kMeshVertexShader = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;   // scale xy, offset zw
uniform float uLit;          // 1 lit, 0 unlit
uniform vec3 uToLight;       // unit vector toward the light
uniform vec3 uLightColor;    // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
varying vec2 vUv;
varying vec3 vLight;
varying float vDistance;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 lit = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  vLight = mix(vec3(1.0), lit, uLit);
  vDistance = length(world.xyz - uCameraPos);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
}
)";

// Fog comes last, so it covers the lit colour, and it leaves alpha alone. With start 10 and end
// 30, uFog is (10, 0.05, 1), and a distance of 20 gives half fog.
const char* const kMeshFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uRepeatInShader;
uniform float uCoverage;  // 1: an alpha-only texture (a glyph atlas), white where it covers
uniform vec3 uFogColor;
uniform vec3 uFog;   // start, 1 / (end - start), 1 when fog is on
varying vec2 vUv;
varying vec3 vLight;
varying float vDistance;
void main() {
  vec2 uv = mix(vUv, fract(vUv), uRepeatInShader);
  vec4 t = texture2D(uTexture, uv);
  t.rgb = mix(t.rgb, vec3(1.0), uCoverage);
  vec4 c = t * uColor;
  c.rgb *= vLight;
  float f = clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  c.rgb = mix(c.rgb, uFogColor, f);
  gl_FragColor = c;
}
)";

// Y is flipped because clip space points up. On an 800x600 display, pixel (400, 150) lands at clip
// (0, 0.5).
const char* const kOverlayVertexShader = R"(
attribute vec2 aPosition;   // display pixels, origin top left
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uPixelToClip;  // 2 / display size
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_Position = vec4(aPosition.x * uPixelToClip.x - 1.0, 1.0 - aPosition.y * uPixelToClip.y, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// The vertex colour tints the texel and scales its alpha, with no lighting or fog.
const char* const kOverlayFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uRepeatInShader;  // 1: a repeating texture the GPU cannot repeat (not a power of two)
uniform float uCoverage;        // 1: an alpha-only texture (a glyph atlas), white where it covers
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vec4 t = texture2D(uTexture, mix(vUv, fract(vUv), uRepeatInShader));
  t.rgb = mix(t.rgb, vec3(1.0), uCoverage);
  gl_FragColor = t * vColor;
}
)";

// The quad fills the whole viewport, so the caller's viewport decides where the copy lands and how
// far it is scaled.
const char* const kBlitVertexShader = R"(
attribute vec2 aPosition;   // clip space
varying vec2 vUv;
void main() {
  gl_Position = vec4(aPosition, 0.0, 1.0);
  vUv = aPosition * 0.5 + 0.5;
}
)";

// Alpha is written as 1 whatever blending left in the source, so the copy is opaque.
const char* const kBlitFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
void main() { gl_FragColor = vec4(texture2D(uTexture, vUv).rgb, 1.0); }
)";

}  // namespace engine::detail::gles2
