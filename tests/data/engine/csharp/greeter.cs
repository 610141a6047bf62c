using System;
/// <summary>Greets.</summary>
public class Greeter {
#region Fields
    private string name = "C:\\temp\\\"x\"";
#endregion
    public override string ToString() => this.name; // plain
}
