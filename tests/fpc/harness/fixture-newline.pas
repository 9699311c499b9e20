program fixture;
{$mode objfpc}{$H-}
{$linklib c}
function printf(fmt: PChar): LongInt; cdecl; varargs; external 'c';
begin
  printf('%d %s %s'#10, argc, argv[1], argv[2]);
  Halt(3);
end.
