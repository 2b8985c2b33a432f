// A picture tile: the picture in grey, with a work's paint ("_ResTex", the
// work's progress image, cell for cell over the picture) laid over it by
// the paint's alpha. A tile without a work binds no "_ResTex", which reads
// as clear, so nothing is painted. "_HideMainTex" 1 leaves only the paint.
#shader "Custom/GreyTextureShader"
#queue transparent
#blend alpha
#zwrite off
#cull off
#property texture _MainTex white
#property texture _ResTex clear
#property float _HideMainTex 0
#vertex
out vec2 v_uv;
out vec2 v_resUv;
out vec4 v_color;
void main() {
    v_uv = tk_TransformTex(tk_TexCoord, _MainTex_ST);
    v_resUv = tk_TransformTex(tk_TexCoord, _ResTex_ST);
    v_color = tk_VertexColor;
    gl_Position = tk_ObjectToClipPos(tk_Vertex);
}
#fragment
in vec2 v_uv;
in vec2 v_resUv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    float greyAlpha = c.a * (1.0 - clamp(_HideMainTex, 0.0, 1.0));
    vec3 grey = vec3(mix(0.55, 1.0, luminance));
    vec4 paint = texture(_ResTex, v_resUv);
    // The paint over the grey ("over" compositing, straight alpha).
    float alpha = paint.a + greyAlpha * (1.0 - paint.a);
    vec3 rgb = alpha > 0.0 ? (paint.rgb * paint.a + grey * greyAlpha * (1.0 - paint.a)) / alpha : vec3(0.0);
    fragColor = vec4(rgb, alpha) * v_color;
}
