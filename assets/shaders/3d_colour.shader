// The voxel cubes. "_Blend" 1 is the number face: the face is "_BaseColor"
// tinted by "_Color", the digit of "_MainTex" drawn over it as far as
// "_Color"'s alpha lets it show (the zoom fades the digits out), and
// "_Highlighted" frames the face. With no digit set the texture is plain
// white, so a colored face shows "_Color" alone. "_Blend" 0 is the plain
// cube of the snapshots: "_BaseColor". Faces are shaded by their normal
// against one fixed direction, so the model reads as a solid with no
// lights in the scene. The four values travel per cube, so cubes that share
// a digit draw together.
#shader "Custom/3DColour"
#queue geometry
#blend off
#zwrite on
#cull back
#property texture _MainTex white
#property float _Blend 1 instanced
#property color _Color 1 1 1 1 instanced
#property color _BaseColor 1 1 1 1 instanced
#property int _Highlighted 0 instanced
#vertex
out vec2 v_uv;
out float v_shade;
void main() {
    v_uv = tk_TransformTex(tk_TexCoord, _MainTex_ST);
    vec3 n = tk_ObjectToWorldNormal(tk_Normal);
    // Light from above, the left and the viewer's side; the shadowed faces
    // keep most of their colour so that numbers stay legible on every side.
    vec3 toLight = normalize(vec3(-0.45, 0.8, -0.4));
    v_shade = 0.72 + 0.28 * max(dot(n, toLight), 0.0);
    gl_Position = tk_ObjectToClipPos(tk_Vertex);
}
#fragment
in vec2 v_uv;
in float v_shade;
out vec4 fragColor;
void main() {
    vec3 colour;
    if (_Blend > 0.5) {
        vec4 digit = texture(_MainTex, v_uv);
        vec3 face = _BaseColor.rgb * _Color.rgb;
        colour = mix(face, digit.rgb * _Color.rgb, clamp(digit.a * _Color.a, 0.0, 1.0));
        if (_Highlighted != 0) {
            // A frame along the face's edges in the selection blue.
            vec2 edge = min(v_uv, 1.0 - v_uv);
            float frame = 1.0 - smoothstep(0.06, 0.11, min(edge.x, edge.y));
            colour = mix(colour, vec3(0.204, 0.471, 0.965), frame * 0.85);
        }
    } else {
        colour = _BaseColor.rgb;
    }
    fragColor = vec4(clamp(colour, 0.0, 1.0) * v_shade, 1.0);
}
