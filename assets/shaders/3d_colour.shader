// The voxel cubes. "_Blend" 1 is the number face: the face is "_BaseColor"
// tinted by "_Color", the digit of "_MainTex" drawn over it as far as
// "_Color"'s alpha lets it show (the zoom fades the digits out), and
// "_Highlighted" frames the face. With no digit set the texture is plain
// white, so a colored face shows "_Color" alone. "_Blend" 0 is the plain
// cube of the snapshots: "_BaseColor". Faces are shaded by their normal
// against one fixed direction, so the model reads as a solid with no
// lights in the scene. "_Faces" names the faces drawn (bit i for face i in
// the order +y, -y, -z, +z, -x, +x), so every cube shares one mesh and
// leaves out the faces against its neighbours. That mesh holds the faces
// +y, +z and +x only: of each opposite pair only the one turned to the
// camera can show, so a face turned away stands in for its opposite
// (turned half round the cube's middle, which keeps its winding and its
// digit upright). The values travel per cube and the digits are rectangles
// of one atlas page, so cubes of every number draw together.
#shader "Custom/3DColour"
#queue geometry
#blend off
#zwrite on
#cull back
#property texture _MainTex white atlas
#property float _Blend 1 instanced
#property color _Color 1 1 1 1 instanced
#property color _BaseColor 1 1 1 1 instanced
#property int _Highlighted 0 instanced
#property int _Faces 63 instanced
#vertex
out vec2 v_uv;
out vec2 v_face;
out float v_shade;
// The face a normal of the cube's mesh belongs to, as a bit of "_Faces".
int FaceBit(vec3 n) {
    if (n.y > 0.5) return 1;
    if (n.y < -0.5) return 2;
    if (n.z < -0.5) return 4;
    if (n.z > 0.5) return 8;
    if (n.x < -0.5) return 16;
    return 32;
}
void main() {
    vec3 p = tk_Vertex;
    vec3 n = tk_Normal;
    mat4 toView = tk_MatrixV * tk_ObjectToWorld;
    if (n.x + n.y + n.z > 0.5) {
        // Looking along +z in view space: an orthographic camera sees a face
        // from the front when its normal points against +z, a perspective
        // one when it points against the way from the eye to the face.
        vec3 toFace = tk_MatrixP[3][3] > 0.5 ? vec3(0.0, 0.0, 1.0) : (toView * vec4(n * 0.5, 1.0)).xyz;
        if (dot(mat3(toView) * n, toFace) > 0.0) {
            p = n.y > 0.5 ? vec3(p.x, -p.y, -p.z) : vec3(-p.x, p.y, -p.z);
            n = -n;
        }
    }
    if ((_Faces & FaceBit(n)) == 0) {
        // Every corner of a face left out lands on one point beyond the far
        // plane: its triangles have no area and are clipped.
        v_uv = vec2(0.0);
        v_face = vec2(0.0);
        v_shade = 0.0;
        gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
        return;
    }
    v_uv = tk_TransformTex(tk_TexCoord, _MainTex_ST);
    v_face = tk_TexCoord;
    n = tk_ObjectToWorldNormal(n);
    // Light from above, the left and the viewer's side; the shadowed faces
    // keep most of their colour so that numbers stay legible on every side.
    vec3 toLight = normalize(vec3(-0.45, 0.8, -0.4));
    v_shade = 0.72 + 0.28 * max(dot(n, toLight), 0.0);
    gl_Position = tk_ObjectToClipPos(p);
}
#fragment
in vec2 v_uv;
in vec2 v_face;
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
            vec2 edge = min(v_face, 1.0 - v_face);
            float frame = 1.0 - smoothstep(0.06, 0.11, min(edge.x, edge.y));
            colour = mix(colour, vec3(0.204, 0.471, 0.965), frame * 0.85);
        }
    } else {
        colour = _BaseColor.rgb;
    }
    fragColor = vec4(clamp(colour, 0.0, 1.0) * v_shade, 1.0);
}
