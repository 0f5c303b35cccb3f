// How a frame reaches the canvas, unchanged, byte for byte the module's:
// through WebGL2 where the browser has it (one texture upload of the
// module's pixels, drawn as one triangle over the whole canvas, each pixel
// fetched as it is, with no filtering), else through the 2D canvas's
// putImageData. WebGL2 leaves the compositing to the GPU, or to SwiftShader,
// at a fraction of putImageData's cost.
//
// A display has kind ("webgl2" or "2d"), Resize(width, height), false where
// it cannot show a canvas of that size, and Show(memory, offset, width,
// height), which shows the RGBA pixels at offset in the module's memory.

const kVertexShader = `#version 300 es
// One triangle whose corners (-1, -1), (3, -1) and (-1, 3) cover the canvas.
void main() {
  gl_Position = vec4(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0, 0.0, 1.0);
}`;

const kFragmentShader = `#version 300 es
precision highp float;
uniform highp sampler2D picture;
out vec4 color;
// The picture's rows run from the top; the canvas's from the bottom.
void main() {
  ivec2 size = textureSize(picture, 0);
  color = texelFetch(picture, ivec2(int(gl_FragCoord.x), size.y - 1 - int(gl_FragCoord.y)), 0);
}`;

// A WebGL2 display on the canvas, or null where the browser has no WebGL2
// or its shader program does not link.
export function WebGLDisplay(canvas) {
  const gl = canvas.getContext("webgl2", {alpha: false, antialias: false, depth: false, stencil: false});
  if (!gl) return null;
  const program = gl.createProgram();
  for (const [type, source] of [[gl.VERTEX_SHADER, kVertexShader], [gl.FRAGMENT_SHADER, kFragmentShader]]) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    gl.attachShader(program, shader);
  }
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
  gl.useProgram(program);
  let texture = null;
  return {
    kind: "webgl2",
    // A texture of the new size, whose storage is fixed once made; false
    // when the texture or the drawing buffer cannot have that size.
    Resize(width, height) {
      const most = gl.getParameter(gl.MAX_TEXTURE_SIZE);
      if (width > most || height > most || gl.drawingBufferWidth !== width || gl.drawingBufferHeight !== height)
        return false;
      gl.deleteTexture(texture);
      texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, width, height);
      gl.viewport(0, 0, width, height);
      return true;
    },
    Show(memory, offset, width, height) {
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, memory, offset);
      gl.drawArrays(gl.TRIANGLES, 0, 3);
    },
  };
}

// A 2D canvas display: an ImageData view of the module's memory, made anew
// for each start and when the memory has grown, which replaces its buffer.
export function CanvasDisplay(canvas) {
  const context = canvas.getContext("2d");
  let image = null;
  return {
    kind: "2d",
    Resize() {
      image = null;
      return true;
    },
    Show(memory, offset, width, height) {
      if (!image || image.data.buffer !== memory.buffer)
        image = new ImageData(new Uint8ClampedArray(memory.buffer, offset, width * height * 4), width, height);
      context.putImageData(image, 0, 0);
    },
  };
}
