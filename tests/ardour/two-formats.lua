-- A session of Ardour's, run headless by ardour7-lua on the dummy audio backend: two tracks, the
-- LV2 of Quillane FREE on one and the VST3 on the other, as a session with both formats has
-- them. The VST3's angle and depth are placed, and their automation set to Touch with the
-- transport rolling, so that Ardour records what arrives inside a gesture. It reports on its
-- output (ArdourSessionTests.cpp reads it):
--
--   ready                                   the plug-ins are in and the transport rolls (after
--                                           the first lines below)
--   vst3 ANGLE DEPTH TOUCHING-ANGLE TOUCHING-DEPTH   Ardour's controls of the VST3, whenever they change
--   recorded ANGLE-EVENTS DEPTH-EVENTS       the automation Ardour has recorded, whenever it grows
--
-- It closes the session once the file QUILLANE_STOP_FILE exists.

io.stdout:setvbuf("no")
local sessionFolder = assert(os.getenv("QUILLANE_SESSION_FOLDER"))
local stopFile = assert(os.getenv("QUILLANE_STOP_FILE"))
local lv2Uri = assert(os.getenv("QUILLANE_LV2_URI"))
local vst3Uid = assert(os.getenv("QUILLANE_VST3_UID"))
local vst3Angle, vst3Depth = tonumber(os.getenv("QUILLANE_VST3_ANGLE")), tonumber(os.getenv("QUILLANE_VST3_DEPTH"))

assert(AudioEngine:set_backend("None (Dummy)", "", ""))
assert(create_session(sessionFolder, "two-formats", 48000))

local tracks = Session:new_audio_track(2, 2, nil, 2, "Track", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local formats = { { lv2Uri, ARDOUR.PluginType.LV2 }, { vst3Uid, ARDOUR.PluginType.VST3 } }
local inserts = {}
local n = 1
for track in tracks:iter() do
  local plugin = ARDOUR.LuaAPI.new_plugin(Session, formats[n][1], formats[n][2], "")
  assert(not plugin:isnil(), "Ardour does not know " .. formats[n][1])
  assert(track:add_processor_by_index(plugin, 0, nil, true))
  inserts[n] = plugin
  n = n + 1
end

-- The VST3's parameters, found by name; their values are normalised.
local vst3 = inserts[2]
local function parameterNamed(insert, name)
  local plugin = insert:to_insert():plugin(0)
  for i = 0, plugin:parameter_count() - 1 do
    local _, answer = plugin:get_parameter_descriptor(i, ARDOUR.ParameterDescriptor())
    if answer[2].label == name then return i end
  end
  error("no parameter " .. name)
end
local angle, depth = parameterNamed(vst3, "Angle"), parameterNamed(vst3, "Depth")
local function control(insert, index)
  return insert:to_automatable():automation_control(Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, index), false)
end
local angleControl, depthControl = control(vst3, angle), control(vst3, depth)
ARDOUR.LuaAPI.set_processor_param(vst3, angle, vst3Angle)
ARDOUR.LuaAPI.set_processor_param(vst3, depth, vst3Depth)
angleControl:set_automation_state(ARDOUR.AutoState.Touch)
depthControl:set_automation_state(ARDOUR.AutoState.Touch)
Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
for _ = 1, 500 do
  if Session:transport_rolling() then break end
  ARDOUR.LuaAPI.usleep(10000)
end
assert(Session:transport_rolling(), "the transport did not roll")

local function b(flag) if flag then return 1 else return 0 end end
local last, lastRecorded = "", ""
local function report()
  local now = string.format("vst3 %.6f %.6f %d %d", ARDOUR.LuaAPI.get_processor_param(vst3, angle, true),
                            ARDOUR.LuaAPI.get_processor_param(vst3, depth, true),
                            b(angleControl:alist():touching()), b(depthControl:alist():touching()))
  if now ~= last then print(now) last = now end
  local recorded = string.format("recorded %d %d", angleControl:alist():size(), depthControl:alist():size())
  if recorded ~= lastRecorded then print(recorded) lastRecorded = recorded end
end
report()
print("ready")

while true do
  local f = io.open(stopFile, "r")
  if f then f:close() break end
  report()
  ARDOUR.LuaAPI.usleep(10000)
end
Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
close_session()
