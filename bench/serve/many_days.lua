-- wrk: each request a day page of another of 1,000 days, then the same in turn again.
local n = 0
request = function()
  n = n + 1
  local day = n % 1000
  local month = day % 12 + 1
  local date = string.format("%04d-%02d-%02d", 2027 + math.floor(day / 336), month, day % 28 + 1)
  return wrk.format("GET", "/place/prattville/" .. date)
end
