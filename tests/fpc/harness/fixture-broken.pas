program fixture;
begin
  printf('%d', argc);
end.
