// A white outline drawn from the texture's alpha: a texel shows white as
// strongly as the most opaque of its neighbours within u_outlineTexels
// texels, so the picture, drawn slightly larger behind itself, gets a white
// rim. u_texelSize is (1 / texture width, 1 / texture height).
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec2 u_texelSize;
uniform float u_outlineTexels;

void main() {
    float radius = max(u_outlineTexels, 1.0);
    vec2 step = u_texelSize * radius;
    float alpha = texture2D(u_texture, v_texCoord).a;
    alpha = max(alpha, texture2D(u_texture, v_texCoord + vec2(step.x, 0.0)).a);
    alpha = max(alpha, texture2D(u_texture, v_texCoord - vec2(step.x, 0.0)).a);
    alpha = max(alpha, texture2D(u_texture, v_texCoord + vec2(0.0, step.y)).a);
    alpha = max(alpha, texture2D(u_texture, v_texCoord - vec2(0.0, step.y)).a);
    alpha = max(alpha, texture2D(u_texture, v_texCoord + step * 0.7071).a);
    alpha = max(alpha, texture2D(u_texture, v_texCoord - step * 0.7071).a);
    alpha = max(alpha, texture2D(u_texture, v_texCoord + vec2(step.x, -step.y) * 0.7071).a);
    alpha = max(alpha, texture2D(u_texture, v_texCoord + vec2(-step.x, step.y) * 0.7071).a);
    alpha *= v_fragmentColor.a;
    gl_FragColor = vec4(alpha, alpha, alpha, alpha);
}
