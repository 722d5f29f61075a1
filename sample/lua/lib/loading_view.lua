-- The client fills the loading bar to 70 percent. The rest is the scripts' to fill.
local LoadingView = {}

local CLIENT_SHARE = 0.7

local view = Vellum.GameObject.Find("GameRoot/UILayer/LoadingView")

local function Find(name, class)
    return view:GetComponent(Korbelt.UINameTable):Find(name):GetComponent(class)
end

-- Takes the share of the scripts' own loading that is done.
function LoadingView.SetProgress(share)
    local filled = CLIENT_SHARE + (1 - CLIENT_SHARE) * share
    Find("Slider", Vellum.Slider).value = filled
    Find("progressTxt2", Vellum.Text).text = string.format("%.1f%%", filled * 100)
end

function LoadingView.SetStatus(text)
    Find("ProgressTxt", Vellum.Text).text = text
end

function LoadingView.Close()
    GameRoot.Instance:DestoryLoaderView()
    Vellum.Object.Destroy(view)
end

return LoadingView
