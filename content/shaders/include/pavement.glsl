// Rectangles of pavement and paint, laid over each other in order. Each is drawn a pixel larger than it is and fades
// by the share of the pixel that it covers, so that thin lines neither break up nor shimmer at any distance.
// aNormal is half of its long side; aUv is (metres to the right of its middle, -1..1 along it).
#pragma queue 2700
#pragma blend Alpha
#pragma depthWrite Off
#pragma depthOffset 2
#pragma cull Off
#include "common.glsl"
varying vec2 vWithin;  // -1..1 over the rectangle itself
varying vec4 vPlace;   // metres east and north, then the place in the picture of the wear
varying vec4 vColor;
varying float vWide;  // 1 on an apron

#ifdef VERTEX
void KvPavementVertex() {
  vec3 point = KvPlace(aPosition);
  vec3 along = normalize(aNormal), across = normalize(vec3(along.z, 0.0, -along.x));
  float metres = length(point);
  vec3 view = uPixelSize > 0.0 ? uEyeForward : point / metres;
  vec2 facing = vec2(dot(along, view), dot(across, view));
  float pixel = uPixelAngle * metres + uPixelSize;
  vec2 margin = pixel * sqrt(max(1.0 - facing * facing, 0.0)) / max(abs(dot(cross(along, across), view)), 0.004);
  margin = min(margin + pixel * 0.5, 0.2 * metres + uPixelSize * 2.0) * vec2(sign(aUv.x), trunc(aUv.y * 1.0001));
  vec3 shift = across * margin.x + along * margin.y;
  vWithin = vec2((aUv.x + margin.x) / abs(aUv.x), aUv.y + margin.y / length(aNormal));
  vec3 place = aPosition + shift;
  vPlace = vec4(place.xz, dot(place.xz, across.xz), dot(place.xz, along.xz));
  // Wear runs along a runway, but has no direction on a wide apron.
  vWide = step(38.0, abs(aUv.x));
  vPlace.zw /= mix(vec2(34.0, 260.0), vec2(170.0), vWide);
  vColor = aColor;
  KvEmit(point + shift);
}
#endif

#ifdef FRAGMENT
float KvPavementCover() {
  vec2 pixel = fwidth(vWithin) + 1e-6;
  vec2 cover = clamp((vWithin + 1.0) / pixel + 0.5, 0.0, 1.0) - clamp((vWithin - 1.0) / pixel + 0.5, 0.0, 1.0);
  return cover.x * cover.y * vColor.a;
}
#endif
