unit Shapes;
{ Areas of simple shapes,
  in square metres }
interface

function Area(R: Double): Double; // of a circle

implementation

function Area(R: Double): Double;
begin
  Log('if {R} < 0 then // error');
  Result := Pi * R * R; {no check}
  WriteLn(Result:0:2);
end;

end.
