/*
 * Builds the developer views and the console with ImGui and passes the resulting triangles to the
 * renderer. Take turns SDL events into ImGui input and tells whether the overlay claims them. Draw
 * then runs one ImGui frame: ShowViews raises OnDraw, ShowConsole adds the console if it is open,
 * and Gather converts the output. s_Pass holds a value only while OnDraw is raised, which is how
 * the DebugGui functions know whether to draw. Log lines and command answers both reach m_Lines
 * through Print.
 */
#include "engine/debug/DebugOverlay.h"

#include "engine/debug/Console.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/passes/Renderer.h"
#include "engine/scene/Screen.h"

#include <SDL_events.h>
#include <imgui.h>

namespace Engine {
namespace {

constexpr size_t kKeptLines = 300;
constexpr ImGuiWindowFlags kFixedWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove;

/// The state of the immediate-mode pass while it runs.
struct Pass {
    bool isRow = false;
    bool isFirstInRow = false;
    bool isInPanel = false;
    // Counted across the whole pass, nested groups included, to give each button its own ImGui id.
    int buttons = 0;
};

std::optional<Pass> s_Pass;

/// False outside the pass.
bool BeginItem() {
    // SameLine joins an item to the one before it, so the first in a row must skip it. The
    // exchange clears the flag on that first item.
    if (s_Pass && s_Pass->isRow && !std::exchange(s_Pass->isFirstInRow, false))
        ImGui::SameLine();
    return s_Pass.has_value();
}

void Group(bool isRow, const std::function<void()>& contents) {
    if (!BeginItem())
        return;
    ImDrawList& list = *ImGui::GetWindowDrawList();
    // A draw list that is already split cannot be split again, so only the outermost group does
    // it; groups inside find isInPanel set.
    const bool hasBackground = !s_Pass->isInPanel;
    if (hasBackground) {
        // The background goes behind contents whose size is known only afterwards.
        list.ChannelsSplit(2);
        list.ChannelsSetCurrent(1);
    }
    // The button count goes into the group and comes back out, so ids do not repeat. Afterwards
    // the group counts as one item of the outer row, hence isFirstInRow is false there.
    const Pass outer = std::exchange(*s_Pass, {isRow, true, true, s_Pass->buttons});
    ImGui::BeginGroup();
    // Caught here rather than in the signal, so that EndGroup and ChannelsMerge still run and
    // ImGui's stacks stay balanced.
    try {
        contents();
    } catch (const std::exception& exception) {
        Log::Exception(exception, "in a debug view");
    }
    ImGui::EndGroup();
    *s_Pass = {outer.isRow, false, outer.isInPanel, s_Pass->buttons};
    if (hasBackground) {
        list.ChannelsSetCurrent(0);
        list.AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), IM_COL32(64, 64, 64, 160));
        list.ChannelsMerge();
    }
}

void Gather(const ImDrawList& list, const Texture& lettering, WidgetBatch& batch) {
    std::vector<WidgetBatch::Corner> corners;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        corners.clear();
        for (unsigned i = command.IdxOffset; i < command.IdxOffset + command.ElemCount; ++i) {
            // Indices count from the command's own vertex offset: index 5 with an offset of 65536
            // reads vertex 65541.
            const ImDrawVert& vertex = list.VtxBuffer.Data[command.VtxOffset + list.IdxBuffer.Data[i]];
            const ImVec4 colour = ImGui::ColorConvertU32ToFloat4(vertex.col);
            corners.push_back({{vertex.pos.x, vertex.pos.y},
                               {vertex.uv.x, 1 - vertex.uv.y},
                               {colour.x, colour.y, colour.z, colour.w}});
        }
        const ImVec4 clip = command.ClipRect;
        // ClipRect holds two corners, not a size: (10, 20, 110, 70) becomes a rectangle at 10, 20
        // that is 100 wide and 50 high.
        batch.PushClip(Rect{clip.x, clip.y, clip.z - clip.x, clip.w - clip.y});
        batch.AddTriangles(lettering, corners);
        batch.PopClip();
    }
}

} // namespace

Signal<>& DebugGui::OnDraw() {
    static Signal<> s_OnDraw;
    return s_OnDraw;
}

void DebugGui::SetScale(float scale) {
    // ImGui multiplies the window's scale by the global one. Dividing first makes `scale` the
    // total: 3 under a global scale of 2 sets 1.5.
    if (s_Pass && scale > 0)
        ImGui::SetWindowFontScale(scale / ImGui::GetIO().FontGlobalScale);
}

void DebugGui::Label(std::string_view text, Color colour) {
    if (BeginItem())
        ImGui::TextColored({colour.r, colour.g, colour.b, colour.a}, "%s", std::string(text).c_str());
}

bool DebugGui::Button(std::string_view text) {
    // ImGui hides what follows "##" but includes it in the id, so two "Reset" buttons stay
    // distinct as "Reset##1" and "Reset##2". The number follows drawing order, so a button's id
    // shifts when one before it appears or vanishes.
    return BeginItem() && ImGui::Button(fmt::format("{}##{}", text, ++s_Pass->buttons).c_str());
}

void DebugGui::Space(float units) {
    if (BeginItem())
        ImGui::Dummy(s_Pass->isRow ? ImVec2(units, 0) : ImVec2(0, units));
}

void DebugGui::Row(const std::function<void()>& contents) {
    Group(true, contents);
}

void DebugGui::Panel(const std::function<void()>& contents) {
    Group(false, contents);
}

DebugOverlay::DebugOverlay() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // Lets ImGui emit commands with a vertex offset, which Gather adds to the indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // KeyMap holds indices into KeysDown, which Take fills by scancode.
    for (const auto& [key, code] : {std::pair(ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT),
                                    {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
                                    {ImGuiKey_Home, SDL_SCANCODE_HOME},
                                    {ImGuiKey_End, SDL_SCANCODE_END},
                                    {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
                                    {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
                                    {ImGuiKey_Enter, SDL_SCANCODE_RETURN}})
        io.KeyMap[key] = code;

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // The font atlas has one coverage byte per pixel; it becomes the alpha of a white pixel.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    Bitmap lettering(width, height);
    for (Pixel& pixel : lettering.Pixels())
        pixel = {255, 255, 255, *pixels++};
    m_Lettering = Texture::FromBitmap(std::move(lettering));

    Log::OnLine().Add({this, [this](const LogLine& line) { Print(line.message); }});
    Print("Type \"help\" for the commands.");
}

DebugOverlay::~DebugOverlay() {
    ImGui::DestroyContext();
}

bool DebugOverlay::Take(const SDL_Event& event, Vec2 pointer) {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui measures y from the top: on a screen 1080 high, a pointer at y 1000 becomes 80.
    io.MousePos = {pointer.x, Screen::Size().y - pointer.y};
    // The views' window covers the whole screen, so with the console closed only a hovered item
    // counts as pointed at; otherwise the game would get no clicks.
    const bool isPointedAt = m_IsConsoleOpen ? io.WantCaptureMouse : ImGui::IsAnyItemHovered();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: io.MouseDown[0] = m_IsPressed = isPointedAt; return m_IsPressed;
    // The release goes to whichever side took the press.
    case SDL_MOUSEBUTTONUP: return std::exchange(m_IsPressed, false);
    case SDL_MOUSEWHEEL: io.MouseWheel += static_cast<float>(event.wheel.y); return isPointedAt;
    case SDL_TEXTINPUT: io.AddInputCharactersUTF8(event.text.text); return true;
    case SDL_KEYDOWN: io.KeysDown[event.key.keysym.scancode] = true; return m_IsConsoleOpen;
    case SDL_KEYUP:
        m_ReleasedKeys.push_back(event.key.keysym.scancode);
        // F1 toggles the console, while Escape can only close it. Both act on release.
        if (event.key.keysym.sym != SDLK_F1 && !(m_IsConsoleOpen && event.key.keysym.sym == SDLK_ESCAPE))
            return m_IsConsoleOpen;
        m_WantsFocus = m_IsConsoleOpen = !m_IsConsoleOpen;
        return true;
    default: return false;
    }
}

void DebugOverlay::Draw(Renderer& renderer) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {Screen::Size().x, Screen::Size().y};
    // Whole multiples, at least 1: 0.6 pixels per unit rounds 1.2 to 1, and 0.1 rounds to 0 and is
    // raised to 1.
    io.FontGlobalScale = std::max(std::round(2 * Screen::PixelsPerCanvasUnit()), 1.0f);
    ImGui::NewFrame();
    ShowViews();
    if (m_IsConsoleOpen)
        ShowConsole();
    ImGui::Render();
    // The button, like the keys, is released only after the frame, so a click that began and ended
    // between two frames is still seen as down once.
    io.MouseDown[0] = m_IsPressed;
    for (const int key : std::exchange(m_ReleasedKeys, {}))
        io.KeysDown[key] = false;

    // ImGui keeps this draw data only until the next NewFrame, so the batch must be filled before
    // then.
    renderer.DrawOverlay([&](WidgetBatch& batch) {
        const ImDrawData& data = *ImGui::GetDrawData();
        for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount))
            Gather(*list, *m_Lettering, batch);
    });
}

void DebugOverlay::ShowViews() {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("Views", nullptr,
                 kFixedWindow | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus);
    // The window remembers its font scale, so this undoes what SetScale left from the previous
    // frame.
    ImGui::SetWindowFontScale(1);
    s_Pass.emplace();
    DebugGui::OnDraw()();
    s_Pass.reset();
    ImGui::End();
}

void DebugOverlay::ShowConsole() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({screen.x, screen.y / 2});
    ImGui::Begin("Console", nullptr, kFixedWindow);

    // A negative height leaves that much room below the lines, here one row for the input field.
    ImGui::BeginChild("Lines", {0, -ImGui::GetFrameHeightWithSpacing()});
    for (const std::string& line : m_Lines)
        ImGui::TextWrapped("%s", line.c_str());
    // Follows new lines only if the view was already at the end, so scrolling up to read is not
    // disturbed.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY())
        ImGui::SetScrollHereY(1);
    ImGui::EndChild();

    if (std::exchange(m_WantsFocus, false))
        ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-1);
    const bool entered =
        ImGui::InputText("##Typed", m_Typed.data(), m_Typed.size(), ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::End();
    if (entered) {
        Run(std::exchange(m_Typed, {}).data());
        // Enter takes the focus from the field, so it is asked for again in the next frame.
        m_WantsFocus = true;
    }
}

void DebugOverlay::Run(const std::string& line) {
    Print("> " + line);
    Print(line == "help" ? fmt::format("{}", fmt::join(Console::Names(), "  ")) : Console::Execute(line));
}

void DebugOverlay::Print(std::string line) {
    m_Lines.push_back(std::move(line));
    if (m_Lines.size() > kKeptLines)
        m_Lines.pop_front();
}

} // namespace Engine
