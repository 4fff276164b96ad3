object MainF: TFuzzForm
  Left = 200
  Top = 128
  Width = 521
  Height = 379
  Caption = 'Scribora'
  Color = clBtnFace
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  object TCoolBar
    Left = 0
    Top = 0
    Width = 513
    Height = 59
    Align = alTop
    AutoSize = True
    BandMaximize = bmDblClick
    Bands = <
      item
        MinHeight = 22
        Width = 509
      end
      item
        MinHeight = 31
        Width = 509
      end>
    object TPageScroller
      Left = 9
      Top = 0
      Width = 496
      Height = 22
      AutoScroll = False
      object TKelMenuBar
        Left = 0
        Top = 0
        Width = 250
        Height = 22
        Align = alLeft
        AutoSize = True
        ButtonHeight = 21
        ButtonWidth = 50
        Color = clMenu
        Flat = True
        ShowCaptions = True
        AutoHideMenu = False
      end
    end
    object TPageScroller
      Left = 9
      Top = 24
      Width = 496
      Height = 31
      AutoScroll = False
      object TToolBar
        Left = 0
        Top = 0
        Width = 400
        Height = 31
        Align = alLeft
        AutoSize = True
        ButtonHeight = 30
        ButtonWidth = 31
        EdgeBorders = []
        Flat = True
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          Width = 8
          Style = tbsDivider
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          Width = 8
          Style = tbsDivider
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          Width = 8
          Style = tbsDivider
        end
        object TToolButton
          ShowHint = True
        end
        object TToolButton
          Width = 8
          Style = tbsDivider
        end
        object TToolButton
          Caption = '&Convert'
          ImageIndex = 10
          ShowHint = True
        end
      end
    end
  end
  object TPageControl
    Left = 0
    Top = 59
    Width = 513
    Height = 293
    Align = alClient
    HotTrack = True
    ShowHint = True
    TabStop = False
  end
  object TMainMenu
    object TMenuItem
      Caption = '&File'
      object TMenuItem
      end
      object TMenuItem
      end
      object TMenuItem
        Caption = '&Close'
        ImageIndex = 3
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = '&Save'
        ImageIndex = 2
        ShortCut = 'Ctrl+S'
      end
      object TMenuItem
      end
      object TMenuItem
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = 'E&xit'
      end
    end
    object TMenuItem
      Caption = '&Edit'
      object TMenuItem
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
      end
      object TMenuItem
      end
      object TMenuItem
      end
      object TMenuItem
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = 'Insert Ti&me/Date'
        object TMenuItem
          Caption = 'Date and Time'
          ShortCut = 'F5'
        end
        object TMenuItem
          Caption = 'Short &Date'
          ShortCut = 'Ctrl+F5'
          Tag = 1
        end
        object TMenuItem
          Caption = 'Long D&ate'
          ShortCut = 'Shift+F5'
          Tag = 2
        end
        object TMenuItem
          Caption = 'Short &Time'
          ShortCut = 'Ctrl+Shift+F5'
          Tag = 3
        end
        object TMenuItem
          Caption = 'Long T&ime'
          ShortCut = 'Ctrl+Alt+F5'
          Tag = 4
        end
      end
    end
    object TMenuItem
      Caption = '&View'
      object TMenuItem
        Caption = '&Next File'
        ShortCut = 'F6'
      end
      object TMenuItem
        Caption = '&Previous File'
        ShortCut = 'Shift+F6'
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = '&Font...'
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = 'Word&Wrap'
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = 'Toolbar'
        Checked = True
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = 'Stay On Top'
      end
    end
    object TMenuItem
      Caption = '&Search'
      object TMenuItem
      end
      object TMenuItem
        Caption = 'Find &Next'
        ShortCut = 'F3'
      end
      object TMenuItem
        Caption = '&Replace...'
        ShortCut = 'Ctrl+R'
      end
    end
    object TMenuItem
      Caption = '&Convert'
      object TMenuItem
        Caption = 'WIN->&DOS'
        Tag = 1
      end
      object TMenuItem
        Caption = 'DOS->&WIN'
        Tag = 2
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = '&Uppercase'
        Tag = 3
      end
      object TMenuItem
        Caption = '&Lowercase'
        Tag = 4
      end
      object TMenuItem
        Caption = '&Capitalize'
        Tag = 5
      end
      object TMenuItem
        Caption = '&Sentence'
        Tag = 6
      end
      object TMenuItem
        Caption = '&Invert Case'
        Tag = 7
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = '&ROT-13'
        Tag = 8
      end
      object TMenuItem
        Caption = '-'
      end
      object TMenuItem
        Caption = 'QWERTY -> ЙЦУКЕН'
        Tag = 9
      end
      object TMenuItem
        Caption = 'ЙЦУКЕН -> QWERTY'
        Tag = 10
      end
    end
    object TMenuItem
      Caption = '&Help'
      object TMenuItem
        Caption = '&About...'
      end
    end
  end
  object TPopupMenu
    object TMenuItem
    end
    object TMenuItem
      Caption = '-'
    end
    object TMenuItem
    end
    object TMenuItem
    end
    object TMenuItem
    end
    object TMenuItem
    end
    object TMenuItem
    end
    object TMenuItem
      Caption = '-'
    end
    object TMenuItem
    end
    object TMenuItem
    end
  end
  object TPopupMenu
    object TMenuItem
      Caption = 'DOS -> &WIN'
      Tag = 2
    end
    object TMenuItem
      Caption = 'WIN -> &DOS'
      Tag = 1
    end
    object TMenuItem
      Caption = '-'
    end
    object TMenuItem
      Caption = '&Uppercase'
      Tag = 3
    end
    object TMenuItem
      Caption = '&Lowercase'
      Tag = 4
    end
    object TMenuItem
      Caption = '&Capitalize'
      Tag = 5
    end
    object TMenuItem
      Caption = '&Sentence'
      Tag = 6
    end
    object TMenuItem
      Caption = '&Invert Case'
      Tag = 7
    end
    object TMenuItem
      Caption = '-'
    end
    object TMenuItem
      Caption = '&ROT-13'
      Tag = 8
    end
    object TMenuItem
      Caption = '-'
    end
    object TMenuItem
      Caption = 'QWERTY -> ЙЦУКЕН'
      Tag = 9
    end
    object TMenuItem
      Caption = 'ЙЦУКЕН -> QWERTY'
      Tag = 10
    end
  end
  object TOpenDialog
    DefaultExt = 'txt'
    Filter = 'Text Documents|*.txt|HTML files (*.htm, *.html)|*.html;*.htm|INI files (*.ini)|*.ini|All files|*.*'
    Options = [ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing]
  end
  object TSaveDialog
    DefaultExt = 'txt'
    Filter = 'Text Documents|*.txt|HTML files (*.htm, *.html)|*.html;*.htm|INI files (*.ini)|*.ini|All files|*.*'
    Options = [ofHideReadOnly, ofPathMustExist, ofEnableSizing]
  end
  object TFontDialog
    Font.Charset = 1
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Options = [fdEffects]
    MinFontSize = 0
    MaxFontSize = 0
  end
  object TFindDialog
    Options = [frDown, frHideWholeWord]
  end
  object TReplaceDialog
    Options = [frDown, frHideWholeWord]
  end
  object TImageList
    Height = 24
    Width = 24
    Files = (
      'tb00_new.png'
      'tb01_open.png'
      'tb02_save.png'
      'tb03_close.png'
      'tb04_find.png'
      'tb05_cut.png'
      'tb06_copy.png'
      'tb07_paste.png'
      'tb08_delete.png'
      'tb09_undo.png'
      'tb10_convert.png')
  end
  object TActionList
    object TEditCopy
      Category = 'Edit'
      Caption = '&Copy'
      Hint = 'Copy'
      ImageIndex = 6
      ShortCut = 'Ctrl+C'
    end
    object TEditCut
      Category = 'Edit'
      Caption = 'Cu&t'
      Hint = 'Cut'
      ImageIndex = 5
      ShortCut = 'Ctrl+X'
    end
    object TEditPaste
      Category = 'Edit'
      Caption = '&Paste'
      Hint = 'Paste'
      ImageIndex = 7
      ShortCut = 'Ctrl+V'
    end
    object TAction
      Category = 'Edit'
      Caption = '&Delete'
      Hint = 'Delete'
      ImageIndex = 8
    end
    object TAction
      Category = 'Edit'
      Caption = '&Undo'
      Hint = 'Undo'
      ImageIndex = 9
      ShortCut = 'Ctrl+Z'
    end
    object TAction
      Category = 'Edit'
      Caption = 'Select &All'
      Hint = 'Select All'
      ShortCut = 'Ctrl+A'
    end
    object TAction
      Category = 'File'
      Caption = '&New'
      Hint = 'New'
      ImageIndex = 0
      ShortCut = 'Ctrl+N'
    end
    object TAction
      Category = 'File'
      Caption = '&Open'
      Hint = 'Open'
      ImageIndex = 1
      ShortCut = 'Ctrl+O'
    end
    object TAction
      Category = 'File'
      Caption = '&Save'
      Hint = 'Save'
      ImageIndex = 2
      ShortCut = 'Ctrl+S'
    end
    object TAction
      Category = 'File'
      Caption = '&Close'
      Hint = 'Close'
      ImageIndex = 3
      ShortCut = 'Ctrl+F4'
    end
    object TAction
      Category = 'File'
      Caption = 'Save &As...'
    end
    object TAction
      Category = 'File'
      Caption = 'Sa&ve All'
    end
    object TAction
      Category = 'File'
      Caption = 'C&lose All'
    end
    object TAction
      Category = 'Search'
      Caption = '&Find...'
      Hint = 'Find'
      ImageIndex = 4
      ShortCut = 'Ctrl+F'
    end
  end
end
