-- Run by MAME at the XT boot's start. When the text screen first shows
-- XTREADY, READY.TXT is written in MAME's working directory: the machine has
-- booted. Whenever it shows one of the boot's marks (XTSHOT1, XTSHOT2, ...,
-- then XTDONE), its 25 rows of 80 characters go, once, into SHOT1.TXT,
-- SHOT2.TXT, ... there; a second after XTDONE, MAME is ended. The screen is
-- read from the CGA's text memory at B8000h: character bytes, attribute bytes
-- skipped.
local memory = manager.machine.devices[":maincpu"].spaces["program"]

local function rows()
  local screen = {}
  for row = 0, 24 do
    local line = {}
    for column = 0, 79 do
      line[#line + 1] = string.char(memory:read_u8(0xB8000 + 2 * (row * 80 + column)))
    end
    screen[#screen + 1] = table.concat(line)
  end
  return screen
end

local function shows(screen, mark)
  for _, line in ipairs(screen) do
    if line:find(mark, 1, true) then return true end
  end
  return false
end

local function save(screen, name)
  local file = io.open(name, "w")
  for _, line in ipairs(screen) do file:write(line, "\n") end
  file:close()
end

local shot = 1
local doneAt = nil
local ready = false
emu.register_periodic(function()
  local screen = rows()
  if not ready and shows(screen, "XTREADY") then
    save(screen, "READY.TXT")
    ready = true
  end
  if doneAt == nil then
    if shows(screen, "XTSHOT" .. shot) then
      save(screen, "SHOT" .. shot .. ".TXT")
      shot = shot + 1
    elseif shows(screen, "XTDONE") then
      save(screen, "SHOT" .. shot .. ".TXT")
      doneAt = manager.machine.time.seconds
    end
  elseif manager.machine.time.seconds > doneAt + 1 then
    manager.machine:exit()
  end
end)
