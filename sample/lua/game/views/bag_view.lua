-- Ten thousand items, of which only those in sight have a cell.
local Texts = require("game/texts")
local View = require("game/views/view")

local ITEM_COUNT = 10000
local ATLAS = "uis/common/images_atlas"

local function FillCell(cell, dataIndex)
    local row = View.Wrap(cell.gameObject)
    local kind = dataIndex % #Texts.gems
    row:Get("Icon", ImageAttach):LoadSprite(ATLAS, "gem" .. kind)
    row:SetText("Name", string.format("%s  <color=#8C94A0>#%d</color>", Texts.gems[kind + 1], dataIndex + 1))
    row:SetText("Count", "×" .. dataIndex * 37 % 99 + 1)
end

return View.Window("bag", function(view)
    local feeder = view:Get("Panel/List", ListViewSimpleDelegate)
    feeder.NumberOfCellsDel = function()
        return ITEM_COUNT
    end
    feeder.CellRefreshDel = FillCell
    view:Get("Panel/List", RecyclingScroller):ReloadData(0)
end)
