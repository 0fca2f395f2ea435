// The picture's silhouette in flat white: the texture's alpha, scaled by the
// vertex alpha, with premultiplied white colour.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

void main() {
    float alpha = texture2D(u_texture, v_texCoord).a * v_fragmentColor.a;
    gl_FragColor = vec4(alpha, alpha, alpha, alpha);
}
