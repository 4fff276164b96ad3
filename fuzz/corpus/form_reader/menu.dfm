object Form1: TFuzzForm
  Left = 200
  Caption = 'Scr' + 'ibora'#13#10'x'
  Font.Style = [fsBold]
  Menu = MainMenu1
  OnCreate = FormCreate
  OnClose = FormClose
  object MainMenu1: TMainMenu
    object Item1: TMenuItem
      Caption = '&File'
      ShortCut = 'Ctrl+O'
      OnClick = ItemClick
    end
  end
  object ActionList1: TActionList
    object Action1: TAction
      Caption = 'Go'
    end
  end
end
