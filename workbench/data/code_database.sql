-- The tables of a code database ("Template.mdb" is made from this file at build time). Every
-- record has its row number as ID; the other fields are those the backups write.
CREATE TABLE Settings (
  ID INTEGER PRIMARY KEY,
  DBTitel TEXT,
  DBAutor TEXT,
  DBVersion TEXT,
  DBComment TEXT
);
CREATE TABLE Kategorien (
  ID INTEGER PRIMARY KEY,
  Name TEXT,
  Active INTEGER
);
CREATE TABLE Data (
  ID INTEGER PRIMARY KEY,
  Beschreibung TEXT,
  Titel TEXT,
  Text TEXT,
  Kategorie TEXT,
  Autor TEXT,
  Projekt TEXT,
  Anwendung TEXT
);
