object Form1: TTestForm
  Left = 200
  Caption = 'Scribora'
  Font.Height = -11
  Font.Style = [fsBold, fsItalic]
  OnCreate = FormCreate
  object MainMenu1: TTestMenu
    Tag = 3
    Caption = #1060#1072#1081#1083
  end
  object Panel1: TTestContainer
    Align = alTop
    Anchors = [akRight]
    Bands = <
      item
        Control = Button1
        MinHeight = 22
      end
      item
        MinHeight = 31
      end>
    object Button1: TTestControl
      Caption = 'It''s'#13#10'done'
      Visible = False
      Anchors = []
      Lines = (
        'one'
        'two')
      Buddy = Edit1
      Menu = MainMenu1
      OnClick = Button1Click
    end
    object Edit1: TTestControl
      Left = 8
      Font.Name = 'Courier'
    end
  end
end
