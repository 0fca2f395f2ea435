varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D CC_Texture0;

// The texture's shape in plain white.
void main() {
    float alpha = texture2D(CC_Texture0, v_texCoord).a * v_fragmentColor.a;
    gl_FragColor = vec4(alpha, alpha, alpha, alpha);
}
