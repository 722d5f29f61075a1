-- One instance of a template of uis/view, and the ways to its controls.
local View = {}
View.__index = View

function View.Wrap(object)
    return setmetatable({ object = object }, View)
end

-- In profile mode the client times each view between these two events.
local function Announce(event, name)
    WebGLGameEngineEvent.OnOtherEvent(event .. " " .. name)
end

function View.Open(name, done)
    local layer = Vellum.GameObject.Find("GameRoot/UILayer").transform
    local function OnCreated(_, object)
        object.name = name
        View.ShowThroughInterfaceCamera(object)
        Announce("OpenView", name)
        done(View.Wrap(object))
    end
    GameObjects.Create("uis/view/" .. name, name .. ".prefab", false, OnCreated, WebGLLoadUtility.LoadPriority.High, layer)
end

-- Returns a function that opens a view with a close button. The view is made, and given to `prepare`, the first time.
-- `opened` and `closed`, when given, are told of every opening and closing.
function View.Window(name, prepare, opened, closed)
    local window, isRequested
    local function Opened(view)
        if opened then
            opened(view)
        end
    end
    return function()
        if window then
            window.object:SetActive(true)
            Opened(window)
            Announce("OpenView", name)
        elseif not isRequested then
            isRequested = true
            View.Open(name, function(view)
                window = view
                view:OnClick("Panel/Close", function()
                    view.object:SetActive(false)
                    if closed then
                        closed(view)
                    end
                    Announce("CloseView", name)
                end)
                prepare(view)
                Opened(view)
            end)
        end
    end
end

function View:Close()
    Announce("CloseView", self.object.name)
    GameObjects.ReleaseInObj(self.object)
end

function View:Get(path, class)
    return self.object.transform:Find(path):GetComponent(class)
end

function View:SetText(path, text)
    self:Get(path, Vellum.Text).text = text
end

-- Whether the views are RGUI's, or else the engine's own.
function View.IsRGUI()
    return ScriptRGUI.IsRGUIEngineOpen()
end

function View:OnClick(path, listener)
    local button = self:Get(path, Vellum.Button)
    if View.IsRGUI() then
        button:AddClickListener(listener)
    else
        button.onClick:AddListener(listener)
    end
end

-- Options count from 0.
function View:Offer(path, options, chosen)
    local dropdown = self:Get(path, Vellum.Dropdown)
    dropdown:ClearOptions()
    dropdown:AddOptions(options)
    dropdown.value = chosen
    return dropdown
end

-- The engine's own views are drawn by the interface camera, as RGUI's are, so that their models show and their emoji
-- texts take taps on links.
function View.ShowThroughInterfaceCamera(object)
    if View.IsRGUI() then
        return
    end
    local camera = Vellum.GameObject.Find("GameRoot/UICamera"):GetComponent(Vellum.Camera)
    object:GetComponent(Vellum.Canvas).worldCamera = camera
end

return View
