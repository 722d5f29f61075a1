// A Gaussian blur in one direction, from five taps that lie a stride apart.

vec4 BlurAlong(sampler2D image, vec2 center, vec2 stride) {
    vec4 inner = texture(image, center - stride) + texture(image, center + stride);
    vec4 outer = texture(image, center - 2.0 * stride) + texture(image, center + 2.0 * stride);
    return (6.0 * texture(image, center) + 4.0 * inner + outer) / 16.0;
}
