-- Adds the keys that statistics of a period read zg_rwnr by (publication time, end date) to an
-- existing database. Safe to run again: a key already there is left alone.
ALTER TABLE zg_rwnr ADD KEY IF NOT EXISTS idx_zg_rwnr_published (发布时间),
  ADD KEY IF NOT EXISTS idx_zg_rwnr_end (终止日期);
