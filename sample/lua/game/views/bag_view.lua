-- Ten thousand items, of which only those in sight have a cell.
local Texts = require("game/texts")
local View = require("game/views/view")

local ITEM_COUNT = 10000
local ATLAS = "uis/common/images_atlas"
local GEM_COLOURS = {
    Vellum.Color.New(0.85, 0.25, 0.3, 1),
    Vellum.Color.New(0.3, 0.75, 0.45, 1),
    Vellum.Color.New(0.3, 0.5, 0.9, 1),
    Vellum.Color.New(0.9, 0.8, 0.35, 1),
    Vellum.Color.New(0.65, 0.4, 0.85, 1),
}

local function FillCell(object, dataIndex)
    local row = View.Wrap(object)
    local kind = dataIndex % #Texts.gems
    -- The atlas is RGUI's own; the engine's view shows the gem's colour.
    if View.IsRGUI() then
        row:Get("Icon", ImageAttach):LoadSprite(ATLAS, "gem" .. kind)
    else
        row:Get("Icon", Vellum.Image).color = GEM_COLOURS[kind + 1]
    end
    row:SetText("Name", string.format("%s  <color=#8C94A0>#%d</color>", Texts.gems[kind + 1], dataIndex + 1))
    row:SetText("Count", "×" .. dataIndex * 37 % 99 + 1)
end

local PORTRAIT = "Panel/Portrait/Content/Figure"
local TURN_SPEED = 40 -- degrees a second
-- The hero faces away from the camera until he is turned round.
local FACING_THE_CAMERA = 180
local MATERIAL_QUALITY_UI = 1

-- Turns the hero on his turntable while the bag is open.
local function TurnThePortrait(view)
    local turntable = view.object.transform:Find(PORTRAIT .. "/Turntable")
    local turn = FACING_THE_CAMERA
    local function Turn(delta)
        if IsNil(turntable) then
            return Vellum.Looper.Remove(Turn)
        end
        if turntable.gameObject.activeInHierarchy then
            turn = (turn + TURN_SPEED * delta) % 360
            turntable.localEulerAngles = Vellum.Vector3.New(0, turn, 0)
        end
    end
    Vellum.Looper.Add(Turn)
end

-- RGUI's bag stands the hero's own actor on the turntable; the engine's template holds his likeness itself.
local function ShowTheHero(view)
    TurnThePortrait(view)
    if not View.IsRGUI() then
        return
    end
    local model = view:Get(PORTRAIT, UI3DModel)
    model:SetIsSupportClip(true)
    local turntable = view.object.transform:Find(PORTRAIT .. "/Turntable")
    GameObjects.Create("actors/hero", "hero.prefab", false, function(_, hero)
        -- Lit for the interface, before the model clones his materials.
        hero:GetComponent(ActorRender):SetMaterialQuality(MATERIAL_QUALITY_UI)
        model:OnAddGameobject(hero)
    end, WebGLLoadUtility.LoadPriority.High, turntable)
end

-- With the engine's own interface the bag is a grid, whose cells the script keeps in a pool.
local function FeedGrid(view)
    local grid = view:Get("Panel/List", Korbelt.GridView)
    local template = view.object.transform:Find("Panel/Spare/Cell").gameObject
    local spare = {}
    grid.CellCountDel = function()
        return ITEM_COUNT
    end
    grid.GetCellDel = function(index)
        local cell = table.remove(spare) or Vellum.Object.Instantiate(template)
        cell:SetActive(true)
        FillCell(cell, index)
        return cell
    end
    grid.RecycleCellDel = function(_, cell)
        cell:SetActive(false)
        spare[#spare + 1] = cell
    end
    -- A new grid stands in the middle of its items; the bag opens at the first.
    grid:Reload(function()
        grid:JumpToIndex(0, 0, -1)
    end)
end

return View.Window("bag", function(view)
    ShowTheHero(view)
    if not View.IsRGUI() then
        return FeedGrid(view)
    end
    local feeder = view:Get("Panel/List", ListViewSimpleDelegate)
    feeder.NumberOfCellsDel = function()
        return ITEM_COUNT
    end
    feeder.CellRefreshDel = function(cell, dataIndex)
        FillCell(cell.gameObject, dataIndex)
    end
    view:Get("Panel/List", RecyclingScroller):ReloadData(0)
end)
