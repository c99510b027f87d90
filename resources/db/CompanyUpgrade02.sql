-- Schema version 2: what was added after the first schema (files made before
-- this version may hold some of it already, hence IF NOT EXISTS), and the
-- source of job numbers.

-- The scheme list reads one user's schemes of one program in name order; the
-- key of CONSAVE starts with the name, so without this index that query
-- reads every user's rows.
CREATE INDEX IF NOT EXISTS CONSAVE_BY_CREATOR ON CONSAVE (CREATOR, PROGRAMME, NCONDITION);

-- The password hashes of the users who log on to the server (UserLogon.h).
CREATE TABLE IF NOT EXISTS USERSECRETS (
    USERID TEXT PRIMARY KEY REFERENCES KWTMA(MA001) ON DELETE CASCADE,
    HASH   TEXT NOT NULL
);

-- Each run of a job the server's runner plans, takes and ends (JobRuns.h).
CREATE TABLE IF NOT EXISTS JOBRUNS (
    JOBNO     TEXT NOT NULL REFERENCES JOBS(JOBNO) ON DELETE CASCADE,
    RUNNO     INTEGER NOT NULL,
    SLOT      INTEGER NOT NULL,
    QUEUED    INTEGER NOT NULL,
    PLANNED   TEXT NOT NULL,
    STATE     TEXT NOT NULL CHECK (STATE IN ('W', 'R', 'D', 'F', 'C')),
    OWNER     TEXT NOT NULL DEFAULT '',
    HEARTBEAT TEXT NOT NULL DEFAULT '',
    STARTED   TEXT NOT NULL DEFAULT '',
    ENDED     TEXT NOT NULL DEFAULT '',
    ERROR     TEXT NOT NULL DEFAULT '',
    FILES     TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (JOBNO, RUNNO)
);
CREATE INDEX IF NOT EXISTS JOBRUNS_DUE ON JOBRUNS (STATE, QUEUED, PLANNED);
-- The jobs still to plan, found among many done.
CREATE INDEX IF NOT EXISTS JOBS_BY_STATUS ON JOBS (STATUS, ORIGIN);

-- The messages a finished run leaves for the users it notifies (RunNotices.h).
CREATE TABLE IF NOT EXISTS USERNOTICES (
    USERID   TEXT NOT NULL,
    SEQ      INTEGER NOT NULL,
    CREATED  TEXT NOT NULL,
    JOBNO    TEXT NOT NULL,
    MSG_TYPE TEXT NOT NULL,
    MSG_ID   TEXT NOT NULL,
    DETAIL   TEXT NOT NULL DEFAULT '',
    SEEN     INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (USERID, SEQ)
);

-- The last job number handed out, as its day and the day's sequence
-- (JobNumbers.h), in one row that each submission moves on with a single
-- statement, so that servers sharing the database never hand out a number
-- twice. JobStore.cpp writes the row on first use, after the last stored job.
CREATE TABLE JOBCOUNTER (
    ONLYROW INTEGER PRIMARY KEY CHECK (ONLYROW = 1),
    DAY     TEXT NOT NULL,                  -- "YYYYMMDD"
    SEQ     INTEGER NOT NULL
);
