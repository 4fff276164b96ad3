object FuzzForm: TFuzzForm
  Left = 0
  Top = 0
  Width = 200
  Height = 100
  object KelLabel1: TKelLabel
    Left = 8
    Top = 8
    Width = 8
    Height = 2
    Alignment = taCenter
    Font.Data = {
      424D4E0000000000000036000000280000000400000002000000010018000000
      000018000000130B0000130B00000000000000000000FFFFFF000080FFFFFF00
      8000FFFFFF000080FFFFFF008000}
    FontEqu.Strings = (
      'AB')
    Caption = 'AB'#13#10'BA'#13#13'A'
    Blink = True
    BlinkInterval = 0
    Transparent = True
  end
  object Timer1: TThreadTimer
    OnTimer = FormCreate
    Enabled = False
    Interval = 0
  end
end
