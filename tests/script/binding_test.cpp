/*
 * Binds a small family of lamp classes into a script state and checks, from Lua and from C++ in
 * turn, how native objects, enums, events, callbacks and errors cross between the two. The fixture
 * binds the classes and sets the global `lamp` before a test body runs; a test then runs script
 * chunks, which share state through Lua globals, and reads results back with Eval or an error text
 * with ErrorOf. Several tests bind again midway, to check what a later binding does to the tables
 * and objects that scripts already hold. The last two tests need no script state: they fill a bare
 * registry and compare the reference text written from it.
 */
#include <gmock/gmock.h>

#include "script/script_reference.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_misuse.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The values are 0, 1 and 3. The gap at 2 lets a test check that a number between the first and
// last value is still refused when it names no enumerator.
LIGHTFOOT_ENUM(Fuel, int, Oil, Wax, Gas = 3);
// The fixture's findEnumCode gives this enum no code, so its values reach scripts as plain numbers
// and its name is reported through onMissingEnumCode.
LIGHTFOOT_ENUM(Shade, int, Red, Green);
// Added to a Fuel value on its way to a script: Wax travels as 280001 and Gas as 280003.
constexpr int kFuelCode = 280000;

// Holds data of its own so that, as the first base of Lantern, it pushes the Lamp part away from
// the start of the object. A cast between the two that forgot the offset would then read wrong
// memory.
struct Tagged {
    virtual ~Tagged() = default;
    std::string tag = "tagged";
};

struct Lamp : Pooled {
    virtual ~Lamp() = default;

    // The non-const references are results to a script, not arguments: it passes at most the scale
    // and receives true, the width and the unit.
    bool TryMeasure(int scale, float& width, std::string& unit) const {
        width = radius * scale;
        unit = "cm";
        return true;
    }

    float radius = 1;
    Fuel fuel = Fuel::Wax;
    Event<int> lit;
    std::function<int(int)> filter;
    // Belongs to no object, so the fresh lamp of each test does not reset it. A test has to set
    // the value before relying on it.
    static inline int total = 0;
};

/// Its Lamp does not lie at its start.
struct Lantern : Tagged, Lamp {};
// Never bound, so a script sees its objects as Lantern, the nearest class above it that is.
struct PaperLantern : Lantern {};

/// An engine object, which scripts find by its handle.
struct Torch : HandleTarget {};

// Has no pool and no handle, unlike Lamp and Torch. The tests create it from scripts and share it
// with C++ through a shared_ptr.
struct Wick {
    explicit Wick(std::string name) : name(std::move(name)) {}
    std::string name;
};

// Lantern is bound ahead of its bases, and the nested names Lamp.Wick and Lamp.Fuel ahead of Lamp,
// so the tests also cover classes registered before those they depend on. The overloads of Pick
// each return something different, which tells a test which one was chosen; both the Fuel and the
// int overload take a Lua number, so only its value separates them.
void BindLamps(ScriptRegistry& registry) {
    registry.Class<Lantern, Lamp, Tagged>("Lantern").Method("Sway", [](Lantern&) { return "swayed"; });
    registry.Class<Tagged>("Tagged").ReadOnlyField("tag", &Tagged::tag);
    registry.Class<Wick>("Lamp.Wick").Constructor<std::string>("plain").Field("name", &Wick::name);
    registry.Enum<Fuel>("Lamp.Fuel");
    registry.Class<Lamp>("Lamp")
        .Field("radius", &Lamp::radius)
        .Field("fuel", &Lamp::fuel)
        .Field("filter", &Lamp::filter)
        .Field("total", &Lamp::total)
        .Event("lit", &Lamp::lit)
        .Method("TryMeasure", &Lamp::TryMeasure, 10)
        .Method("Light", [](Lamp& lamp, int strength) { lamp.lit.Invoke(strength); })
        .Static("Pick", [](Fuel) { return "fuel"; })
        .Static("Pick", [](int) { return "integer"; })
        .Static("Pick", [](std::string_view, std::optional<bool> flag) { return flag ? "flagged" : "string"; })
        .Static("Pick", [](Lamp*) { return "lamp"; })
        .Static("Pick", [](const std::vector<int>& numbers) { return numbers; })
        .Static("Count", [](int first, const ScriptRest<Lamp*>& rest) { return std::tuple(first, rest.size()); })
        .Static("Reverse", [](ByteSpan bytes) { return Bytes(bytes.rbegin(), bytes.rend()); })
        .Static("Shade", [] { return Shade::Green; })
        .Static("Fail", [] { throw std::runtime_error("out of oil"); });
}

class BindingTest : public ScriptTest {
protected:
    // The base is constructed first, so onMissingEnumCode may append to enumsWithoutCode only
    // after the base constructor has returned, when that vector exists. The rename callback looks
    // in the static map at the time of the call, so a test can fill the map and bind again.
    BindingTest()
        : ScriptTest({
              .rename = [](const std::string& name) { return renames.contains(name) ? renames[name] : name; },
              .findEnumCode =
                  [](std::type_index type) { return type == typeid(Fuel) ? kFuelCode : std::optional<int>(); },
              .onMissingEnumCode = [this](std::string_view name) { enumsWithoutCode.emplace_back(name); },
          }) {
        state->Bind(BindLamps);
        state->SetGlobal("lamp", lamp);
    }

    // The arena outlives the fixture, so the object has to go back to it here. The renames are
    // static too and would otherwise carry over into the next test's bindings.
    ~BindingTest() override {
        arena.Release(lantern);
        renames.clear();
    }

    // Static, because the base class binds before the fields of this one exist, and closes its state after them.
    static inline std::map<std::string, std::string> renames;
    static inline Arena<PaperLantern> arena;

    std::vector<std::string> enumsWithoutCode;
    // The assignment from {} clears what an earlier test left in the reused slot, such as a radius
    // of 4. `lamp` is initialised from this pointer and so has to be declared after it.
    PaperLantern* lantern = &(*arena.Acquire() = {});
    Lamp* lamp = lantern;
};

// The object reaches the script once as a Lamp pointer and once as a Ref to Lantern, two different
// addresses. rawequal skips any __eq, so it passes only if both became the very same userdata.
TEST_F(BindingTest, AnObjectIsOneUserdataOfItsNearestBoundClass) {
    state->SetGlobal("same", Ref<Lantern>(lantern));

    Run(R"(assert(rawequal(lamp, same) and lamp:Sway() == "swayed" and lamp.tag == "tagged")
           lamp.radius = 4
           Lamp.total = 7
           assert(lamp.unknown == nil and tostring(lamp):find("^Lantern"))
    )");
    EXPECT_EQ(lamp->radius, 4);
    EXPECT_EQ(Lamp::total, 7);
    // The conversion has to go from the Lamp part, by which the object was handed over, to the
    // Tagged part at another address.
    EXPECT_EQ(Eval<Tagged*>("lamp"), lantern);
    EXPECT_THAT(ErrorOf("lamp.tag = 'x'"), HasSubstr("Tagged.tag: the property is read-only"));
    EXPECT_THAT(ErrorOf("lamp.unknown = 1"), HasSubstr("Lantern.unknown: there is no such property"));
}

// The debug library hands any value to the accessors, which must tell it from an object of their class.
TEST_F(BindingTest, ThePropertyAccessorsTakeOnlyObjectsOfTheirClass) {
    // These names are deliberately global: every later chunk of the test runs separately and would
    // not see locals.
    Run(R"(local metatable = debug.getmetatable(lamp)
           read, write = metatable.__index, metatable.__newindex
           wick = Lamp.Wick.New("cotton"))");
    const std::pair<const char*, const char*> cases[] = {
        {"newproxy()", "got userdata"},
        {"io.stdout", "got userdata"},
        {"wick", "got Lamp.Wick"},
        {"{}", "got table"},
    };
    for (const auto& [value, described] : cases) {
        SCOPED_TRACE(value);
        const std::string expected = std::string("Lamp.radius: argument #1: Lamp expected, ") + described;
        EXPECT_THAT(ErrorOf(std::string("return read(") + value + ", 'radius')"), HasSubstr(expected));
        EXPECT_THAT(ErrorOf(std::string("write(") + value + ", 'radius', 2)"), HasSubstr(expected));
    }
    // After all the refusals, the same two accessors still have to serve a real lamp.
    Run("write(lamp, 'radius', 3)");
    EXPECT_EQ(Eval<float>("read(lamp, 'radius')"), 3);
}

// The debug library also reaches the native functions behind the members and our metatables' finalizers.
TEST_F(BindingTest, NativeFunctionsAndFinalizersTakeOnlyTheirOwnUserdata) {
    // Upvalue finds a captured value by its name, trying the first ten. It is global because the
    // last chunk uses it again to fetch the table `members`.
    Run(R"(function Upvalue(f, wanted)
               for i = 1, 10 do
                   local name, value = debug.getupvalue(f, i)
                   if name == wanted then return value end
               end
           end
           local metatable = debug.getmetatable(lamp)
           read, write = Upvalue(metatable.__index, "read"), Upvalue(metatable.__newindex, "write")
           closures = debug.getregistry()["Lightfoot.NativeClosure"])");
    const std::pair<const char*, const char*> cases[] = {
        {"closures.__gc(1)",
         "Lightfoot.NativeClosure.__gc: argument #1: the userdata of a native function expected, "
         "got number"},
        {"closures.__gc(newproxy())", "got userdata"},
        {"closures.__gc(lamp)", "got userdata"},
        {"read(lamp, 1)", "property read: argument #2: a bound member expected, got number"},
        {"read(lamp, lamp)", "got userdata"},
        {"write(lamp, 1, newproxy())", "property write: argument #3: a bound member expected, got userdata"},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_THAT(ErrorOf(code), HasSubstr(expected)) << code;
    }
    // The full collection runs the genuine finalizers after the misuse above. The native reader
    // then gets a true bound member and has to return the untouched radius of 1.
    Run("collectgarbage() assert(read(lamp, Upvalue(debug.getmetatable(lamp).__index, 'members').radius) == 1)");
}

// A native function trusts its upvalues: a number in place of the accessors' table of objects crashed the process at
// the next property read that gave an object, and the interpreter's own iterators fare no better.
TEST_F(BindingTest, ANativeFunctionsUpvaluesAreItsOwn) {
    Run(R"(read = debug.getmetatable(lamp).__index
           for i = 1, 10 do
               local name, value = debug.getupvalue(read, i)
               if name == "read" then read = value end
           end
           words = string.gmatch("wick wax", "%a+"))");
    // One of each kind: a property reader, a bound method, two library functions, of which one is
    // setupvalue itself, and an iterator that keeps its progress in upvalues.
    for (const char* function : {"read", "Lamp.Light", "dofile", "words", "debug.setupvalue"}) {
        SCOPED_TRACE(function);
        EXPECT_THAT(ErrorOf(std::string("debug.setupvalue(") + function + ", 1, 1)"),
                    HasSubstr("bad argument #1 to 'setupvalue' (a native function's upvalues are its own)"));
    }
    // The refused calls must have changed nothing: the property still gives its event and the
    // iterator still starts at "wick". A Lua function's upvalues stay open to change, so Radius
    // goes from 2 to 3.
    Run(R"(assert(lamp.lit and words() == "wick")
           local radius = 2
           local function Radius() return radius end
           assert(debug.setupvalue(Radius, 1, 3) == "radius" and Radius() == 3))");
}

// A class gets its accessors when its first object reaches a script, by which time a script may have set or wrapped
// the globals that they call.
TEST_F(BindingTest, AccessorsKeepTheBuiltInsWhateverScriptsDoToTheGlobals) {
    // The class under test here has to be Wick. The fixture has already handed a lamp to the
    // script, so Lamp's accessors exist by now, while no Wick has been made yet.
    Run(R"(type = "warrior"
           local tostringOfLua = tostring
           tostring = function(value) return "wrapped " .. tostringOfLua(value) end
           error = function() end
           rawset = function() end)");

    Run(R"(local wick = Lamp.Wick.New("cotton")
           assert(wick.name == "cotton")
           wick.name = "wax"
           assert(wick.name == "wax"))");
    // The global `error` does nothing at this point, so an accessor that called it would let the
    // bad write pass in silence.
    EXPECT_THAT(ErrorOf("Lamp.Wick.New('x').flame = 1"), HasSubstr("Lamp.Wick.flame: there is no such property"));
}

// The test rests on the arena giving back the same address, which the ASSERT secures; otherwise
// old and new would differ anyway. The second Acquire also leaves the destructor an object to
// release.
TEST_F(BindingTest, AnOldReferenceNeverReachesTheNextOccupant) {
    Run("event = lamp.lit");
    arena.Release(lantern);
    ASSERT_EQ(arena.Acquire(), lantern);
    state->SetGlobal("next", lamp);

    Run("assert(IsNil(lamp) and not IsNil(next) and lamp ~= next and IsNil(nil) and not IsNil(false))");
    EXPECT_THAT(ErrorOf("return lamp.radius"),
                HasSubstr("Lamp.radius: argument #1: Lamp expected, got destroyed Lantern"));
    EXPECT_THAT(ErrorOf("Lamp.Pick(lamp)"), HasSubstr("destroyed"));
    // The event was fetched while its lamp lived, and it has to die with its owner although the
    // script still holds it.
    EXPECT_THAT(ErrorOf("event:AddListener(print)"), HasSubstr("destroyed"));

    // Forget cuts off the userdata while the native object lives on: `next` turns nil to scripts,
    // and handing over the same lamp again makes a fresh userdata.
    state->Forget(*lamp);
    state->SetGlobal("again", lamp);
    Run("assert(IsNil(next) and not IsNil(again))");
}

// Two hand-overs of one torch give one userdata, and that identity holds even after the torch is
// destroyed. The next torch has to get a userdata of its own.
TEST_F(BindingTest, AnEngineObjectsUserdataNeverPassesToTheNextInItsSlot) {
    state->Bind([](ScriptRegistry& registry) { registry.Class<Torch>("Torch"); });
    auto torch = std::make_unique<Torch>();
    state->SetGlobal("torch", torch.get());
    state->SetGlobal("same", torch.get());
    torch.reset();
    // Takes the slot that the first one left.
    const auto next = std::make_unique<Torch>();
    state->SetGlobal("next", next.get());

    Run("assert(IsNil(torch) and rawequal(torch, same) and not IsNil(next) and next ~= torch)");
    state->Forget(*next);
    state->SetGlobal("again", next.get());
    Run("assert(IsNil(next) and not IsNil(again) and again ~= next)");
}

TEST_F(BindingTest, SharedObjectsLiveWhileEitherSideHoldsThem) {
    // The shared_ptr from Eval is a temporary that ends with this statement, so from here on only
    // the script's global `w` keeps the object alive. New() without an argument uses the bound
    // default name, "plain".
    const std::weak_ptr<Wick> wick = Eval<std::shared_ptr<Wick>>("(function() w = Lamp.Wick.New() return w end)()");
    state->CollectGarbage();
    ASSERT_FALSE(wick.expired());
    EXPECT_EQ(wick.lock()->name, "plain");

    Run("w = nil");
    state->CollectGarbage();
    EXPECT_TRUE(wick.expired());
}

// TryMeasure without an argument uses the bound default scale: radius 1 times 10 gives the width
// 10. Count shows that a nil among the rest arguments is counted, giving 3, and Reverse that a
// zero byte inside a string survives the trip.
TEST_F(BindingTest, ArgumentsChooseTheOverloadAndOutsBecomeResults) {
    Run(R"(assert(Lamp.Pick(Lamp.Fuel.Gas) == "fuel" and Lamp.Pick(50000) == "integer")
           assert(Lamp.Pick("a") == "string" and Lamp.Pick("a", true) == "flagged")
           assert(Lamp.Pick(lamp) == "lamp" and Lamp.Pick(nil) == "lamp" and Lamp.Pick({5, 6})[2] == 6)
           assert(select(2, Lamp.Count(1)) == 0 and select(2, Lamp.Count(1, lamp, nil, lamp)) == 3)
           assert(Lamp.Reverse("a\0b") == "b\0a")
           local ok, width, unit = lamp:TryMeasure()
           assert(ok and width == 10 and unit == "cm" and select(2, lamp:TryMeasure(3)) == 3)
    )");
    EXPECT_THAT(ErrorOf("Lamp.Pick(true)"),
                HasSubstr("Lamp.Pick: invalid arguments (boolean), expected (Lamp.Fuel) or"));
    // The table fits the vector overload by type, so the message has to name the bad element
    // inside it.
    EXPECT_THAT(ErrorOf("Lamp.Pick({1, 'x'})"), HasSubstr("number expected, got string"));
}

TEST_F(BindingTest, EnumsTravelAsCodePlusValue) {
    EXPECT_EQ(Eval<int>("lamp.fuel"), kFuelCode + 1);
    Run("lamp.fuel = Lamp.Fuel.Gas");
    EXPECT_EQ(lamp->fuel, Fuel::Gas);
    // 290001 lies outside the range of Fuel's code, and 280002 falls in the gap between Wax
    // (280001) and Gas (280003).
    EXPECT_THAT(ErrorOf("lamp.fuel = 290001"), HasSubstr("Lamp.Fuel expected"));
    EXPECT_THAT(ErrorOf("lamp.fuel = 280002"), HasSubstr("Lamp.Fuel expected"));

    EXPECT_EQ(Eval<int>("Lamp.Shade()"), 1);
    // The exact match also shows that Fuel, which has a code, was not reported.
    EXPECT_THAT(enumsWithoutCode, ElementsAre("Shade"));
}

TEST_F(BindingTest, ALaterBindingReplacesAndRenamesAlsoForDerivedClassesAndOldObjects) {
    // Names are replaced wherever a member carries them, so "New" also changes for the engine's
    // Vector2. The entries for "Lamp" and "__eq" have to do nothing: the class keeps its global
    // name and two equal vectors still compare equal.
    renames = {{"Light", "a1"}, {"radius", "a2"}, {"Lamp", "a3"}, {"New", "a4"}, {"__eq", "a5"}};
    state->Bind([](ScriptRegistry& registry) { registry.Extend<Lamp>().Method("Light", [](Lamp&) { return 9; }); });

    Run(R"(assert(lamp:a1() == 9 and Lantern.a1(lamp) == 9 and lamp.a2 == 1)
           assert(lamp.Light == nil and Lantern.Light == nil and lamp.radius == nil and a3 == nil)
           assert(Vellum.Vector2.a4(1, 2) == Vellum.Vector2.a4(1, 2))
    )");
}

// The second binding concerns only Shelf, yet it has to fill Lamp.Wick again, where the script
// left an empty table.
TEST_F(BindingTest, ALaterBindingLeavesOtherClassesWorkingAndRefillsATableThatAScriptReplaced) {
    Run("Lamp.Wick = {}");
    state->Bind([](ScriptRegistry& registry) { registry.StaticClass("Shelf").Static("Count", [] { return 2; }); });

    Run(R"(assert(Shelf.Count() == 2 and lamp:Sway() == "swayed" and lamp.radius == 1 and lamp.tag == "tagged")
           assert(Lamp.Wick.New("cotton").name == "cotton" and Lamp.Fuel.Gas == 280003)
    )");
}

TEST_F(BindingTest, ALaterBindingRefillsWhatABaseOrAScriptChangedAndKeepsTheRest) {
    renames = {{"Sway", "b1"}};
    // One class table is removed and the other is overwritten with a value that is no table at
    // all; the next binding has to restore both.
    Run("Lamp = nil  Tagged = 5");
    state->Bind([](ScriptRegistry& registry) { registry.Extend<Tagged>().Method("Glow", [](Tagged&) { return 3; }); });

    // The renamed member of an untouched class, the base's new member in the classes below it, and the tables that
    // the script removed, with those nested in them, all come back.
    Run(R"(assert(lamp:b1() == "swayed" and lamp.Sway == nil and Lantern.b1(lamp) == "swayed")
           assert(lamp:Glow() == 3 and Lantern.Glow(lamp) == 3 and Tagged.Glow(lamp) == 3)
           assert(Lamp.Fuel.Gas == 280003 and Lamp.Wick.New("cotton").name == "cotton")
           assert(Lamp.Pick(50000) == "integer")
    )");
}

// Each class's objects get accessors of their own when the first of them reaches a script, which must not replace
// those that the class binds itself.
TEST_F(BindingTest, AClassKeepsTheAccessorsThatItBindsItself) {
    // The method throws its key as the error text. "flame" after "Torch.__newindex" therefore
    // proves that this method ran, and not a generated accessor, which would complain of a missing
    // property.
    state->Bind([](ScriptRegistry& registry) {
        registry.Class<Torch>("Torch").Method(
            "__newindex", [](Torch&, const std::string& key, int) { throw std::runtime_error(key); });
    });
    Torch torch;
    state->SetGlobal("torch", &torch);

    EXPECT_THAT(ErrorOf("torch.flame = 1"), HasSubstr("Torch.__newindex: flame"));
}

// `add` is registered twice, so Light(1) brings the sum to 2. RemoveListener takes away one
// registration, so Light(10) makes it 12, and after RemoveAllListeners Light(100) adds nothing.
// The failing listener comes first and is logged in the first two rounds without stopping those
// behind it.
TEST_F(BindingTest, AFunctionIsRemovedFromAnEventByIdentity) {
    LogCapture log;
    Run(R"(sum = 0
           local function add(n) sum = sum + n end
           lamp.lit:AddListener(function() error("spilled") end)
           lamp.lit:AddListener(add)
           lamp.lit:AddListener(add)
           lamp:Light(1)
           lamp.lit:RemoveListener(add)
           lamp:Light(10)
           lamp.lit:RemoveAllListeners()
           lamp:Light(100)
    )");
    EXPECT_EQ(Eval<int>("sum"), 12);
    EXPECT_EQ(log.Count("spilled"), 2);

    // So is a native delegate that has been through a script.
    const Delegate<void(int)> native = [](int) {};
    state->SetGlobal("native", native);
    lamp->lit.Add(native);
    Run("native(1) lamp.lit:RemoveListener(native)");
    EXPECT_TRUE(lamp->lit.IsEmpty());
}

// The second filter overwrites the very field it is being called through and must still finish: 5
// + 1 gives 6. The next call reaches `double` and gives 10.
TEST_F(BindingTest, CallbacksMayReplaceThemselvesAndGoInertWithTheirState) {
    Run(R"(local function double(n) return n * 2 end
           lamp.filter = double
           assert(lamp.filter == double)
           lamp.filter = function(n) lamp.filter = double return n + 1 end
    )");
    EXPECT_EQ(lamp->filter(5), 6);
    EXPECT_EQ(lamp->filter(5), 10);

    // Destroys the state that owns the Lua function while the lamp still holds the callback, which
    // from then on returns a default int, 0.
    state = std::make_unique<ScriptState>();
    EXPECT_EQ(lamp->filter(5), 0);
}

// The C++ exception has to arrive as an ordinary Lua error, with the script position and the
// member's name in front, so that pcall can catch it.
TEST_F(BindingTest, AnExceptionBecomesAScriptErrorWithATraceback) {
    const std::string error = ErrorOf("function Outer() Lamp.Fail() end\nOuter()");
    EXPECT_THAT(error, HasSubstr("chunk:1: Lamp.Fail: out of oil\nstack traceback:"));
    EXPECT_THAT(error, HasSubstr("'Outer'"));
    Run("assert(not pcall(Lamp.Fail))");
}

TEST_F(BindingTest, EveryMemberRefusesWrongMissingAndDeadArguments) {
    const MisuseReport report = MisuseAllBindings(*state);
    EXPECT_THAT(report.faults, IsEmpty());
    // Without a lower bound, a run that tried nothing would report no faults and pass.
    EXPECT_GT(report.attempts, 1000);
}

TEST_F(BindingTest, TheReferenceShowsSignatures) {
    const std::string reference = WriteScriptReference(state->GetRegistry());
    EXPECT_THAT(reference, HasSubstr("## Lantern : Lamp : Tagged\n- `:Sway() -> string`"));
    // The bound default makes the scale optional, hence "integer?", and the two reference
    // parameters appear as results behind the boolean.
    EXPECT_THAT(reference, HasSubstr("- `:TryMeasure(integer?) -> boolean, number, string`"));
    EXPECT_THAT(reference, HasSubstr("- `.tag: string` (read-only)"));
}

// Describe applies to whatever was named just before it: the enum, the class or the latest member.
// The expected text also shows that the listing does not follow binding order, since Light comes
// first although it is bound after radius and Pick.
TEST(ScriptReferenceTest, DescriptionsFollowTheirClassesAndMembers) {
    ScriptRegistry registry;
    registry.Enum<Fuel>("Lamp.Fuel").Describe("what a lamp burns.");
    registry.Class<Lamp>("Lamp")
        .Describe("a light that a script can turn up.")
        .Field("radius", &Lamp::radius)
        .Describe("how far it shines, in metres.")
        .Static("Pick", [](int) { return 1; })
        .Describe("the first description of an overloaded function holds.")
        .Method("Light", [](Lamp&) {})
        .Static("Pick", [](std::string_view) { return 2; })
        .Describe("ignored.")
        .Event("lit", &Lamp::lit);
    const std::string reference = WriteScriptReference(registry);
    EXPECT_THAT(reference, HasSubstr("## Lamp\na light that a script can turn up.\n- `:Light()`\n"));
    EXPECT_THAT(reference, HasSubstr("- `Pick(integer) -> integer`: the first description of an overloaded function "
                                     "holds.\n- `Pick(string) -> integer`\n"));
    EXPECT_THAT(reference, HasSubstr("- `.radius: number`: how far it shines, in metres.\n"));
    EXPECT_THAT(reference, HasSubstr("- `.lit: ScriptEvent` (read-only)\n"));
    EXPECT_THAT(reference, HasSubstr("## Lamp.Fuel\nwhat a lamp burns.\n\nEnum: Oil, Wax, Gas\n"));
    EXPECT_THAT(reference, Not(HasSubstr("ignored")));
}

TEST(ScriptReferenceTest, AReplacedMemberKeepsItsDescriptionUnlessGivenAnother) {
    ScriptRegistry registry;
    registry.Class<Lamp>("Lamp")
        .Method("Light", [](Lamp&) {})
        .Describe("lights the lamp.")
        .Method("Dim", [](Lamp&) {})
        .Describe("dims the lamp.");
    // The first Describe follows Extend directly, so it describes the class. Light gets a new
    // signature but no new text and keeps the old one, while Dim's text is replaced.
    registry.Extend<Lamp>()
        .Describe("a lamp, described where another folder extends it.")
        .Method("Light", [](Lamp&, int) {})
        .Method("Dim", [](Lamp&, int) {})
        .Describe("dims the lamp by a step.");
    const std::string reference = WriteScriptReference(registry);
    EXPECT_THAT(reference, HasSubstr("## Lamp\na lamp, described where another folder extends it.\n"));
    EXPECT_THAT(reference, HasSubstr("- `:Light(integer)`: lights the lamp.\n"));
    EXPECT_THAT(reference, HasSubstr("- `:Dim(integer)`: dims the lamp by a step.\n"));
    // A description has to fit on one line, so a line break in it is refused with an exception.
    EXPECT_THROW(registry.Extend<Lamp>().Describe("two\nlines"), std::exception);
}

}  // namespace
}  // namespace Lightfoot
