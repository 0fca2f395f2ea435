varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D CC_Texture0;
uniform vec2 u_texelSize;

// A white rim where a transparent texel borders an opaque one.
void main() {
    vec4 colour = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    float around = 0.0;
    around += texture2D(CC_Texture0, v_texCoord + vec2(u_texelSize.x * 3.0, 0.0)).a;
    around += texture2D(CC_Texture0, v_texCoord - vec2(u_texelSize.x * 3.0, 0.0)).a;
    around += texture2D(CC_Texture0, v_texCoord + vec2(0.0, u_texelSize.y * 3.0)).a;
    around += texture2D(CC_Texture0, v_texCoord - vec2(0.0, u_texelSize.y * 3.0)).a;
    float rim = clamp(around, 0.0, 1.0) * (1.0 - colour.a);
    gl_FragColor = colour + vec4(rim, rim, rim, rim);
}
