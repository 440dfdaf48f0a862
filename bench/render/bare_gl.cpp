// The yardstick for the engine's figures: plain SDL2 and GL, none of our code.
//   bare_gl [--frames N] [--warmup N] [--size WxH]  one lit sphere per frame; prints frame times, and
//                                                   under callgrind counts the measured frames alone
//   bare_gl --first-frame [--size WxH]              one cleared frame, then how long after process
//                                                   start it was presented
// Same window set-up as the engine's (GL 3.3 core, depth 24, offscreen driver without a display).
#include <GL/glcorearb.h>
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
// Without the valgrind header both macros expand to nothing, so the calls in main compile to empty
// statements.
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

// The one list of GL functions used here, as pairs of pointer type and name. It is expanded twice,
// to declare the pointers and to load them, so a new function needs only one more line. The name
// must be the GL name without its prefix, because loading puts "gl" back in front: Clear becomes
// glClear.
#define BARE_GL(X)                                                                                           \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLCULLFACEPROC, CullFace)                                                                           \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                         \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                           \
    X(PFNGLFINISHPROC, Finish)                                                                               \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                         \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)
#define DECLARE(type, name) type name = nullptr;
BARE_GL(DECLARE)
#undef DECLARE

bool LoadGl() {
    // One missing function turns this false for good, though the rest are still looked up. A GL
    // context must be current before the call.
    bool ok = true;
#define LOAD(type, name)                                                                                     \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                        \
    ok = ok && name;
    BARE_GL(LOAD)
#undef LOAD
    return ok;
}

// As the app reports it: from WAGWELL_LAUNCH_TIME (seconds since 1970, set by the launcher) when
// given, else from the kernel's start time in 10 ms ticks.
double SecondsSinceProcessStart() {
    timespec now{};
    if (const char* stamp = std::getenv("WAGWELL_LAUNCH_TIME")) {
        char* end = nullptr;
        // Whole seconds and fraction are read apart, and the whole seconds are subtracted first. A
        // count since 1970 is so large that a double holding it with its fraction would lose the
        // finest digits.
        const double whole = double(std::strtoll(stamp, &end, 10));
        double fraction = 0;
        // Takes a comma as well as a point, as some locales print one. For "12.25" the loop adds 2
        // x 0.1 and 5 x 0.01, and stops at the first character that is not a digit.
        if (*end == '.' || *end == ',')
            for (double scale = 0.1; *++end >= '0' && *end <= '9'; scale *= 0.1)
                fraction += (*end - '0') * scale;
        clock_gettime(CLOCK_REALTIME, &now);
        return double(now.tv_sec) - whole + double(now.tv_nsec) * 1e-9 - fraction;
    }
    std::ifstream f("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The program name stands in brackets in the second field and may itself hold spaces or
    // brackets, so counting fields is only reliable after the last closing one.
    size_t pos = stat.rfind(')');
    if (pos == std::string::npos) return -1;
    // Steps over the bracket and the space to the start of field 3. The loop then moves on 19
    // fields to field 22, the start time in clock ticks since boot.
    pos += 2;
    for (int field = 3; field < 22; ++field)
        pos = stat.find(' ', pos) + 1;
    const double startTicks = std::stod(stat.substr(pos, stat.find(' ', pos) - pos));
    // The boot clock has the same zero as the start time and, like it, includes time spent
    // suspended. At 100 ticks a second, 12345 ticks means a start 123.45 s after boot.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

// On a unit sphere about the origin the position is also the normal. The 4.0 added to z repeats
// the translation built into Mvp, so the two must change together.
const char* VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vNormal = aPos;
    vWorld = aPos + vec3(0.0, 0.0, 4.0);
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// The camera is at the origin, so -vWorld points to the eye. The step() term removes the highlight
// where the surface faces away from the light. uLight has to arrive with length 1, as it is not
// normalized here.
const char* FS = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
out vec4 fragColor;
uniform vec3 uLight; // towards the light
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(-vWorld);
    float ndl = max(dot(n, uLight), 0.0);
    float highlight = pow(max(dot(n, normalize(uLight + v)), 0.0), 32.0) * step(1e-4, ndl);
    vec3 base = vec3(0.93, 0.72, 0.45);
    fragColor = vec4(base * (vec3(0.35, 0.35, 0.4) + ndl) + 0.25 * highlight, 1.0);
}
)";

// Returns 0 on failure. Only the link status is read: a shader that did not compile makes the link
// fail too, so one check covers all three steps.
unsigned Program() {
    const unsigned p = CreateProgram();
    for (auto [stage, text] : {std::pair{GL_VERTEX_SHADER, VS}, std::pair{GL_FRAGMENT_SHADER, FS}}) {
        const unsigned s = CreateShader(GLenum(stage));
        ShaderSource(s, 1, &text, nullptr);
        CompileShader(s);
        AttachShader(p, s);
    }
    LinkProgram(p);
    GLint ok = 0;
    GetProgramiv(p, GL_LINK_STATUS, &ok);
    return ok ? p : 0;
}

// Unit sphere, 64 segments by 32 rings (smooth at this size); positions double as normals.
void Sphere(std::vector<float>& pos, std::vector<unsigned>& idx) {
    const int seg = 64, rings = 32;
    // Both loops run one past the count: 33 rows of 65 vertices, 2,145 in all. The last column
    // repeats the first to close the ring, so the index code needs no wrap-around.
    for (int r = 0; r <= rings; ++r) {
        const float t = float(M_PI) * float(r) / float(rings);
        for (int s = 0; s <= seg; ++s) {
            const float a = 2 * float(M_PI) * float(s) / float(seg);
            pos.insert(pos.end(), {std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < seg; ++s) {
            // a is a corner of the quad and b the vertex in the next row. For r 1 and s 2 they are
            // 67 and 132, giving the triangles 67, 68, 132 and 68, 133, 132. This order fixes the
            // winding that face culling relies on. The whole ball has 12,288 indices.
            const unsigned a = unsigned(r * (seg + 1) + s), b = a + unsigned(seg + 1);
            idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

// Perspective (fovY 55 degrees) times a translation to z = 4, column-major, camera looking along +Z.
void Mvp(float aspect, float out[16]) {
    // Dividing by 360 instead of 180 gives the half angle in radians: the tangent of 27.5 degrees
    // is about 0.52, so f is about 1.92.
    const float f = 1.0f / std::tan(55.0f * float(M_PI) / 360.0f), n = 0.3f, far = 1000;
    std::fill(out, out + 16, 0.0f);
    out[0] = f / aspect;
    out[5] = f;
    out[10] = (far + n) / (far - n);
    // Maps depth 0.3 to -1 and depth 1000 to 1 after the divide by w, the range GL clips to.
    out[11] = 1;
    // The last column is the projection applied to (0, 0, 4), so w becomes z + 4. The ball's
    // nearest point, z -1, gets w 3. Moving the ball means changing the 4 here, in the next line
    // and in the vertex shader.
    out[14] = -2 * far * n / (far - n) + out[10] * 4;
    out[15] = 4;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300, warmup = 30, width = 640, height = 1136;
    bool firstFrame = false;
    // Options are read from left to right, and --first-frame sets its own size, so --size has to
    // follow it to have an effect. An option whose value is missing ends in the usage text and
    // exit code 2.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--first-frame") {
            firstFrame = true;
            width = 540;
            height = 960;
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--warmup" && i + 1 < argc) {
            warmup = std::atoi(argv[++i]);
        } else if (a == "--size" && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else {
            std::fprintf(stderr, "usage: %s [--first-frame] [--frames N] [--warmup N] [--size WxH]\n",
                         argv[0]);
            return 2;
        }
    }
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // An empty display variable counts as none. A driver named in SDL_VIDEODRIVER is left alone,
    // whatever it is.
    if (!(x && *x) && !(w && *w) && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // Creating the context also makes it current, which LoadGl depends on; hence the order of the
    // two tests.
    if (!context || !LoadGl()) return 1;
    // Turns off waiting for the display's refresh, which would otherwise hide the real cost of a
    // frame.
    SDL_GL_SetSwapInterval(0);
    // Replaces the requested size with the real one in pixels, which can be larger on a
    // high-density display. The viewport, the aspect ratio and the printed size all use it.
    SDL_GL_GetDrawableSize(window, &width, &height);
    Viewport(0, 0, width, height);

    if (firstFrame) {
        ClearColor(0.81f, 0.91f, 0.89f, 1);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        // Waits until the GPU is done, so the time printed next includes the drawing and not just
        // the sending of commands.
        Finish();
        std::printf("bare first frame: %.1f ms after process start\n", SecondsSinceProcessStart() * 1000);
        return 0;
    }

    const unsigned program = Program();
    if (!program) return 1;
    std::vector<float> pos;
    std::vector<unsigned> idx;
    Sphere(pos, idx);
    unsigned vao = 0, buffers[2] = {};
    GenVertexArrays(1, &vao);
    // The core profile draws only with a vertex array bound. It records the attribute set-up and
    // the index buffer bound below, so a frame needs no further binding.
    BindVertexArray(vao);
    GenBuffers(2, buffers);
    BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    BufferData(GL_ARRAY_BUFFER, GLsizeiptr(pos.size() * sizeof(float)), pos.data(), GL_STATIC_DRAW);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(unsigned)), idx.data(),
               GL_STATIC_DRAW);
    EnableVertexAttribArray(0);
    // Slot 0 matches the location in the vertex shader, and the data comes from whichever array
    // buffer is bound at this moment.
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    // Uniforms are written to the program in use, so this has to come before them.
    UseProgram(program);
    float mvp[16];
    Mvp(float(width) / float(height), mvp);
    UniformMatrix4fv(GetUniformLocation(program, "uMvp"), 1, GL_FALSE, mvp);
    // The direction is divided by its length, about 1.005, as the shader needs a unit vector. Its
    // negative z points back to the camera, so the visible side is lit.
    const float lx = -0.4f, ly = 0.6f, lz = -0.7f, ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    Uniform3f(GetUniformLocation(program, "uLight"), lx / ll, ly / ll, lz / ll);
    Enable(GL_DEPTH_TEST);
    Enable(GL_CULL_FACE);
    CullFace(GL_BACK);
    FrontFace(GL_CW); // camera space is left-handed: outward faces arrive clockwise
    ClearColor(0.81f, 0.91f, 0.89f, 1);

    // Finish keeps the call from returning before the GPU is done, so the time around it covers
    // the drawing itself.
    auto frame = [&] {
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_INT, nullptr);
        SDL_GL_SwapWindow(window);
        Finish();
    };
    for (int f = 0; f < warmup; ++f)
        frame();
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    // Clears the counts gathered by start-up and warm-up, so the dump after the loop holds the
    // measured frames alone.
    CALLGRIND_ZERO_STATS;
    const auto begin = Clock::now();
    for (int f = 0; f < frames; ++f) {
        const auto start = Clock::now();
        // Events are drained inside the timed part, as an application's loop has to do this in
        // each frame as well.
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    CALLGRIND_DUMP_STATS_AT("measured frames");
    // With --frames 0 there is nothing to sort or index, so nothing is printed.
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // The median is the middle of the sorted times; for 300 frames that is entry 150, the
        // upper of the two middle ones. The rate comes from the loop's total time instead, so slow
        // frames pull it down.
        std::printf("bare sphere %dx%d: %d frames, median %.2f ms, worst %.2f ms, %.1f fps\n", width, height,
                    frames, times[times.size() / 2], times.back(), double(frames) / elapsed);
    }
    // The context goes before the window it draws to, and SDL itself last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
