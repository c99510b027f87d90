-- Schema version 3: each round of the job runner reads the runs and jobs it
-- acts on, not every waiting one (with thousands of jobs queued, a round
-- read them all, and so every run cost more the longer the queue was).

-- 1 once the runner has planned the job's first run (JobRuns.cpp).
ALTER TABLE JOBS ADD COLUMN FIRSTRUN INTEGER NOT NULL DEFAULT 0;
UPDATE JOBS SET FIRSTRUN = 1 WHERE EXISTS (SELECT 1 FROM JOBRUNS R WHERE R.JOBNO = JOBS.JOBNO AND R.RUNNO = 1);

-- The queued jobs whose first run is still to plan, in number order.
DROP INDEX IF EXISTS JOBS_BY_STATUS;
CREATE INDEX JOBS_TO_PLAN ON JOBS (JOBNO) WHERE FIRSTRUN = 0 AND ORIGIN = 'Q' AND STATUS = 'W';

-- Waiting runs: queued ones in the order they are taken, the others by
-- their moment; running ones by the runner that took them.
DROP INDEX IF EXISTS JOBRUNS_DUE;
CREATE INDEX JOBRUNS_QUEUE ON JOBRUNS (JOBNO, RUNNO) WHERE STATE = 'W' AND QUEUED = 1;
CREATE INDEX JOBRUNS_AT_MOMENT ON JOBRUNS (PLANNED, JOBNO) WHERE STATE = 'W' AND QUEUED = 0;
CREATE INDEX JOBRUNS_RUNNING ON JOBRUNS (OWNER) WHERE STATE = 'R';
